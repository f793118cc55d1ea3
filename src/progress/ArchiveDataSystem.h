#pragma once
// Binds ArchiveData to the run's preference store once storage is open, and unbinds it when the
// world goes, so no accessor can reach a closed store.
#include "platform/scene/WorldSystem.h"

namespace rv {

class ArchiveDataSystem : public WorldSystem {
public:
    explicit ArchiveDataSystem(World& world);
    ~ArchiveDataSystem() override;
};

}  // namespace rv
