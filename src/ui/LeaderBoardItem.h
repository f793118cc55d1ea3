#pragma once
// One row of the leaderboard screen: rank, name and value ("Text_Rank", "Text_Name",
// "Text_KillNum"), the rank badge for places 1 to 3 ("Image_Rank") and the head picture
// ("Image_Head"). Rows are pooled by the board and filled again for each board shown.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/PlayerProfile.h"

namespace rv {

class LeaderBoardItem : public Component {
public:
    int32_t itemRank = 0;
    int64_t score = 0;
    PlayerProfile profile;

    void Show(int32_t aRank, int64_t aScore, const PlayerProfile& aProfile, int aHeadPicture);
};

}  // namespace rv
