/*
 * Fills the panel from two cached row lists, one for each board. Opening it while signed in draws
 * what is cached and starts both loads; each successful reply replaces its list and redraws only
 * when its board is the selected one, so the two tab buttons merely switch the type and redraw
 * from the cache. Drawing takes row objects from the pool by index, creating those that are not
 * there yet, and hides the ones left over. Display names from both replies gather in one map,
 * while the player's own line is built from the local save.
 */
#include "ui/LeaderBoard.h"

#include <cctype>

#include "core/ArchiveData.h"
#include "core/GameData.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayGamesServicesManager.h"
#include "ui/LeaderBoardItem.h"
#include "ui/PanelTools.h"
#include "ui/ResourceManager.h"
#include "ui/XLocalization.h"

namespace rv {

RV_COMPONENT_KIND(LeaderBoard);

namespace {
constexpr const char* kLog = "LeaderBoard";
}  // namespace

void LeaderBoard::DescribeFields(FieldTable& f) {
    f.Add("rowTemplate", &LeaderBoard::rowTemplate);
    f.Add("rowHeight", &LeaderBoard::rowHeight);
}

// With 5 pictures, an id ending in "7" gives 7 % 5 = 2, one ending in "a" (code 97) also gives 2,
// and one ending in "5" gives 0, which becomes 1. The same id keeps the same picture as long as
// the picture count stays the same.
int LeaderBoard::HeadPictureForPlayer(std::string_view aPlayerId, int aPictureCount) {
    if (aPlayerId.empty() || aPictureCount < 1) return 1;
    // The unsigned cast keeps characters above 127 from turning negative, which isdigit does not
    // accept and which would make the modulo negative.
    const auto last = static_cast<unsigned char>(aPlayerId.back());
    const int number = std::isdigit(last) ? last - '0' : static_cast<int>(last);
    const int picture = number % aPictureCount;
    return picture == 0 ? 1 : picture;
}

// The place is the index plus one, the same numbering ShowBoard gives the visible rows. An empty
// id, as when there is no service, matches no row even if a row's own id is empty.
std::string LeaderBoard::OwnRank(const std::vector<LeaderboardEntry>& aRows, const std::string& anId) {
    for (size_t i = 0; i < aRows.size(); ++i)
        if (!anId.empty() && aRows[i].playerId == anId) return std::to_string(i + 1);
    return "--";
}

void LeaderBoard::OnEnable() { OnEnableChooseHeadShot(); }

// An empty text hides the status line, which is how a successful load clears the loading message.
void LeaderBoard::ShowStatus(const std::string& aText) {
    PanelTools::Show(*this, "Status", !aText.empty());
    PanelTools::SetText(*this, "Status", aText);
}

void LeaderBoard::OnEnableChooseHeadShot() {
    _currentLeaderBoardType = LeaderBoardType::HighScore;
    PlayGamesServicesManager* services = PlayGamesServicesManager::Instance();
    if (!services || !services->IsSignedIn()) {
        // Rows from an earlier signed-in opening are dropped, so the redraw hides every pooled row
        // behind the sign-in message.
        _topScoreRows.clear();
        _topKillRows.clear();
        ShowBoard(_currentLeaderBoardType);
        ShowStatus(XLocalization::Get("LeaderBoardSignIn"));
        return;
    }
    // Both values are handed to the service before either board is requested.
    if (ArchiveData::HasInstance()) services->ReportTotalHighKill(ArchiveData::GetInstance().GetKillNum());
    services->ReportTotalHighScore(GameData::highscore);
    ShowBoard(_currentLeaderBoardType);
    ShowStatus(XLocalization::Get("LeaderBoardLoading"));
    LoadBoard(LeaderBoardType::HighScore);
    LoadBoard(LeaderBoardType::Kill);
}

void LeaderBoard::LoadBoard(LeaderBoardType aType) {
    PlayGamesServicesManager* services = PlayGamesServicesManager::Instance();
    if (!services) return;
    // The reply may arrive after this panel is gone, so the callback holds a Ref and checks it
    // instead of using the raw pointer.
    Ref<LeaderBoard> self(this);
    services->LoadLeaderboard(aType, [self, aType](bool ok, const std::vector<LeaderboardEntry>& rows,
                                                   const std::vector<PlayerProfile>& players) {
        LeaderBoard* board = self.get();
        if (!board) return;
        // A failed load leaves the cached rows untouched, so an earlier board stays readable under
        // the message.
        if (!ok) {
            board->ShowStatus(XLocalization::Get("LeaderBoardFailed"));
            return;
        }
        (aType == LeaderBoardType::Kill ? board->_topKillRows : board->_topScoreRows) = rows;
        for (const PlayerProfile& player : players) board->_names[player.playerId] = player.displayName;
        // A reply for the board that is not selected only fills its cache; the tab button shows it
        // later without another load.
        if (board->_currentLeaderBoardType == aType) {
            board->ShowStatus("");
            board->ShowBoard(aType);
        }
    });
}

void LeaderBoard::OnClickHeadShotBtn() {
    _currentLeaderBoardType = LeaderBoardType::HighScore;
    ShowBoard(_currentLeaderBoardType);
}

void LeaderBoard::OnClickKillBtn() {
    _currentLeaderBoardType = LeaderBoardType::Kill;
    ShowBoard(_currentLeaderBoardType);
}

void LeaderBoard::OnClickSelfUpdateBtn() {
    PlayGamesServicesManager* services = PlayGamesServicesManager::Instance();
    if (!services || !services->IsSignedIn()) {
        ShowStatus(XLocalization::Get("LeaderBoardSignIn"));
        return;
    }
    if (_currentLeaderBoardType == LeaderBoardType::Kill) {
        if (ArchiveData::HasInstance()) services->ReportTotalHighKill(ArchiveData::GetInstance().GetKillNum());
    } else {
        services->ReportTotalHighScore(GameData::highscore);
    }
    // Null counts as the high score board here, just as the else branch above posts the score for
    // it.
    LoadBoard(_currentLeaderBoardType == LeaderBoardType::Null ? LeaderBoardType::HighScore : _currentLeaderBoardType);
}

// Gives the pooled row of this index or instantiates one under "List"; null when the list, the
// resources, the template or its LeaderBoardItem is missing.
LeaderBoardItem* LeaderBoard::Row(size_t anIndex) {
    if (anIndex < _allLeaderBoardItemList.size()) {
        // A slot whose row object no longer exists falls through, and the new row is stored in
        // that same slot below instead of being appended.
        if (LeaderBoardItem* row = _allLeaderBoardItemList[anIndex].get()) return row;
    }
    SceneObject* list = PanelTools::Child(*this, "List");
    Resources* resources = world().resources();
    if (!list || !resources) {
        Log::Warning(kLog, "The leaderboard has no \"List\" to put rows in");
        return nullptr;
    }
    SceneObject* object = nullptr;
    try {
        object = resources->LoadTemplate(rowTemplate)->Instantiate(world(), list);
    } catch (const ContentError& e) {
        Log::Error(kLog, e.what());
        return nullptr;
    }
    auto* row = object ? object->GetComponent<LeaderBoardItem>() : nullptr;
    if (!row) {
        Log::Error(kLog, Str("The row template ", rowTemplate, " has no LeaderBoardItem"));
        return nullptr;
    }
    // The position is set only at creation, since a pool slot always shows the same index. With
    // the default height of 54, index 2 is placed at 108.
    if (auto* rect = object->GetComponent<RectTransform>())
        rect->anchoredPosition = {0.0f, rowHeight * static_cast<float>(anIndex)};
    if (anIndex < _allLeaderBoardItemList.size()) _allLeaderBoardItemList[anIndex] = Ref<LeaderBoardItem>(row);
    else _allLeaderBoardItemList.emplace_back(row);
    return row;
}

void LeaderBoard::ShowBoard(LeaderBoardType aType) {
    const bool kills = aType == LeaderBoardType::Kill;
    const std::vector<LeaderboardEntry>& rows = kills ? _topKillRows : _topScoreRows;
    PanelTools::SetText(*this, "Title", XLocalization::Get(kills ? "Kills" : "High Scores"));
    if (SceneObject* title = PanelTools::Child(*this, "TitleImage"))
        if (auto* image = title->GetComponent<Image>()) image->SetSprite(ResourceManager::LeaderBoardTitlePath(kills ? LeaderBoardType::Kill : LeaderBoardType::HighScore), "");

    PlayGamesServicesManager* services = PlayGamesServicesManager::Instance();
    const std::string ownId = services ? services->player().playerId : "";
    const int ownHead = ArchiveData::HasInstance() ? ArchiveData::GetInstance().GetSelfHeadSpriteIndex() : -1;
    // These two lists run parallel and hold only the rows really filled, so shownRows() can be
    // smaller than the loaded list.
    _leaderBoardInfoList.clear();
    _leaderBoardInfoValue.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        LeaderBoardItem* row = Row(i);
        // If one row cannot be made, the rest are skipped, which also avoids repeating the same
        // error for each remaining entry.
        if (!row) break;
        const LeaderboardEntry& entry = rows[i];
        auto name = _names.find(entry.playerId);
        PlayerProfile profile{entry.playerId, name != _names.end() ? name->second : ""};
        const bool own = entry.playerId == ownId;
        // The player's own row takes its name and head picture from the local save, not from the
        // service.
        if (own && ArchiveData::HasInstance()) profile.displayName = ArchiveData::GetInstance().GetSelfName();
        const int head = own ? ownHead : HeadPictureForPlayer(entry.playerId, ResourceManager::kHeadSpriteCount);
        row->gameObject()->SetActive(true);
        row->Show(static_cast<int32_t>(i + 1), entry.score, profile, head);
        _leaderBoardInfoList.push_back(entry.playerId);
        _leaderBoardInfoValue.push_back(entry.score);
    }
    // The pool keeps the rows this board does not need, cleared and hidden.
    for (size_t i = rows.size(); i < _allLeaderBoardItemList.size(); ++i)
        if (LeaderBoardItem* spare = _allLeaderBoardItemList[i].get()) spare->gameObject()->SetActive(false);

    PanelTools::SetText(*this, "SelfRank/Rank", OwnRank(rows, ownId));
    if (ArchiveData::HasInstance()) {
        ArchiveData& archive = ArchiveData::GetInstance();
        // Name and value come from the local save, so they appear even when the player has no row
        // on the board and the rank reads "--".
        PanelTools::SetText(*this, "SelfRank/Name", archive.GetSelfName());
        PanelTools::SetText(*this, "SelfRank/Value", std::to_string(kills ? archive.GetKillNum() : GameData::highscore));
        if (SceneObject* head = PanelTools::Child(*this, "SelfRank/Head"))
            if (auto* image = head->GetComponent<Image>()) image->SetSprite(ResourceManager::HeadSpritePath(ownHead), "");
    }
}

}  // namespace rv
