#pragma once
// The heavy gunship with a troop cabin: it flies and fights as the attack helicopter (chin gun,
// four rocket pods), on its own, bulkier model.
#include "vehicles/Apache.h"

namespace rv {

class Hind : public Apache {};

}  // namespace rv
