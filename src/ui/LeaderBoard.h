#pragma once
// The leaderboard screen: the lifetime high scores and kills of every player sharing the game
// service, one board at a time ("GloabalHeadShotBtn", "GloabalKillShotBtn"), with the player's
// own place below. Opening it posts both of the player's values and loads both boards; rows come
// from a pool that grows as needed and is reused. Signed out, it says how to sign in.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"
#include "platform/services/LeaderboardEntry.h"
#include "progress/LeaderBoardType.h"

namespace rv {

class LeaderBoardItem;

class LeaderBoard : public Component {
public:
    std::string rowTemplate = "UI/LeaderBoardItem";
    float rowHeight = 54.0f;

    static void DescribeFields(FieldTable& f);

    // The follow-up of opening the screen: both values posted, both boards loaded, high scores shown.
    void OnEnableChooseHeadShot();
    void OnClickHeadShotBtn();
    void OnClickKillBtn();
    // Posts the shown board's value again and reloads that board.
    void OnClickSelfUpdateBtn();

    // Another player's head picture from the last character of their id: its digit, or its
    // character code; modulo the number of pictures, 0 counting as 1.
    static int HeadPictureForPlayer(std::string_view aPlayerId, int aPictureCount);
    // The 1-based place of `anId` among `ids`, or "--".
    static std::string OwnRank(const std::vector<LeaderboardEntry>& aRows, const std::string& anId);

    LeaderBoardType currentType() const { return _currentLeaderBoardType; }
    size_t pooledRows() const { return _allLeaderBoardItemList.size(); }
    size_t shownRows() const { return _leaderBoardInfoList.size(); }

protected:
    void OnEnable() override;

private:
    void LoadBoard(LeaderBoardType aType);
    void ShowBoard(LeaderBoardType aType);
    void ShowStatus(const std::string& aText);
    LeaderBoardItem* Row(size_t anIndex);

    LeaderBoardType _currentLeaderBoardType = LeaderBoardType::Null;
    std::vector<LeaderboardEntry> _topScoreRows;
    std::vector<LeaderboardEntry> _topKillRows;
    std::map<std::string, std::string> _names;  // player id -> display name
    std::vector<std::string> _leaderBoardInfoList;
    std::vector<int64_t> _leaderBoardInfoValue;
    std::vector<Ref<LeaderBoardItem>> _allLeaderBoardItemList;
};

}  // namespace rv
