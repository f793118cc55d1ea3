/*
 * Stores the outcome of a won mission and then plays it back on a timer. OnEnable saves first if
 * no one has yet, clears the screen and starts Reveal, a coroutine that brings the parts in one
 * after another and ends with the buttons. Two static flags link the halves: completionSaved_
 * stops the kills being added twice, and newHighscore_ carries the result of the score comparison
 * from SaveCompletion to Reveal. OnDisable stops a reveal that is still running and arms the
 * saving again for the next mission.
 */
#include "ui/ResultsPanel.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "core/Scripts.h"
#include "core/StartManager.h"
#include "missions/MissionData.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "core/ArchiveData.h"
#include "progress/UserData.h"
#include "ui/GamePanel.h"
#include "core/InterfaceLinks.h"
#include "ui/MenuLinks.h"
#include "ui/PanelTools.h"
#include "ui/XLocalization.h"

namespace rv {

RV_COMPONENT_KIND(ResultsPanel);

namespace {
constexpr const char* kLog = "ResultsPanel";
}

// A tie is no new high score: with 500 held, a score of 500 returns false and 501 is stored.
bool ResultsPanel::ApplyHighscore(int32_t aScore) {
    // Compared with this attempt's own score: the best score of the mission may be an older one,
    // and raising the high score to a lower number than it holds would lose it.
    if (aScore <= GameData::highscore) return false;
    GameData::highscore = aScore;
    return true;
}

// Both limits count as met when hit exactly, so 60 seconds against a target of 60 passes. The
// tests read totalScore and totalTime, while Reveal prints score and time, so the numbers on
// screen need not be the ones judged here.
std::vector<GamePanelGoal> ResultsPanel::Goals(const MissionData& aMission) {
    const bool score = aMission.totalScore >= aMission.targetScore;
    const bool time = aMission.totalTime <= aMission.targetTime;
    const bool package = aMission.hiddenPackage;
    return {
        {"TargetScore", XLocalization::Get(score ? "BeatScoreSuccesText" : "BeatScoreFailureText"), score},
        {"TargetTime", XLocalization::Get(time ? "BeatTimeSuccesText" : "BeatTimeFailureText"), time},
        {"HiddenPackage", XLocalization::Get(package ? "FindPackageSuccesText" : "FindPackageFailureText"), package},
    };
}

// Looks for the HUD below the interface object. If the interface, the object or its component is
// absent, the result is 0 and the kill total stays as it was.
int32_t ResultsPanel::HudKills() {
    Component* ui = Scripts::interfaceScript.get();
    Transform* hud = ui ? ui->transform().FindDeep("GamePanel") : nullptr;
    GamePanel* panel = hud ? hud->gameObject()->GetComponent<GamePanel>() : nullptr;
    if (!panel) {
        Log::Warning(kLog, "No HUD to take the kills of this mission from");
        return 0;
    }
    return panel->killAmount;
}

void ResultsPanel::SaveCompletion() {
    // Set before the store is checked, so a run without a store also counts as done and OnEnable
    // does not try it again.
    completionSaved_ = true;
    // Raised before the save: the high score the screen announces is the one a later launch and
    // the score board find.
    newHighscore_ = ApplyHighscore(MissionManager::missionData.score);
    if (!ArchiveData::HasInstance()) {
        Log::Error(kLog, "No preference store: the completed mission is not saved");
        return;
    }
    ArchiveData& archive = ArchiveData::GetInstance();
    // This adds to the stored total, so a second run for the same mission would count its kills
    // twice; completionSaved_ is what OnEnable checks to prevent that.
    archive.SetKillNum(archive.GetKillNum() + HudKills());
    UserData::Save(false);
}

void ResultsPanel::OnEnable() {
    // The completion is stored before anything is shown: leaving during the reveal keeps it.
    if (!completionSaved_) SaveCompletion();
    InterfaceLinks::ShowBanner();
    PanelTools::StopAllAudio();
    // Reveal shows the parts by name as their turn comes, so they must all be hidden before it
    // starts.
    PanelTools::HideChildren(*gameObject());
    // Set before the sequence starts, so that the false Reveal writes at its end is the last word.
    revealing_ = true;
    reveal_ = StartSequence(Reveal());
}

void ResultsPanel::OnDisable() {
    if (revealing_) StopSequence(reveal_);
    revealing_ = false;
    // Arms the next completion. If the flag stayed set, the next OnEnable would skip
    // SaveCompletion.
    completionSaved_ = false;
    InterfaceLinks::HideBanner();
}

void ResultsPanel::OnDestroy() { completionSaved_ = false; }

std::string ResultsPanel::CashEarnedText(int32_t anAmount) {
    return "+ " + GenericFunctionsScript::AddSeparatorInInt(anAmount, ",");
}

// Writes both lines from the current values, so calling it again after the cash has changed brings
// the screen up to date.
void ResultsPanel::RefreshCash() {
    PanelTools::SetText(*this, "Cash/CashValue", CashEarnedText(MissionManager::CashEarned()));
    PanelTools::SetText(*this, "CashTotal/CashValue", GenericFunctionsScript::AddSeparatorInInt(GameData::cash, ","));
}

// The fixed waits add up to 4.5 seconds (1.5, then three of 1.0). A new high score adds 1.0 and
// each goal met adds 0.5, so a perfect result takes 7.0 seconds before the buttons appear.
Sequence ResultsPanel::Reveal() {
    // A reference to the live record, not a copy: a change made during one of the waits shows in
    // whatever is drawn after it.
    const MissionData& mission = MissionManager::missionData;
    Log::Info(kLog, "ResultsPanelSequence started");
    PanelTools::Show(*this, "Filter", true);
    PanelTools::Show(*this, "Board", true);
    PanelTools::Show(*this, "Header", true);
    PanelTools::PlaySFX("Interface/Results");
    PanelTools::PlayMusic("Results", PanelTools::MusicVolume(), true);
    co_await Seconds(1.5f);

    PanelTools::Show(*this, "Comment", true);
    // The random number becomes part of the text key, so 3 asks for "ResultsComment3Text".
    PanelTools::SetText(*this, "Comment", XLocalization::Get(Str("ResultsComment", random().Range(1, 6), "Text")));
    PanelTools::PlaySFX("Interface/Achievement");
    co_await Seconds(1.0f);

    PanelTools::Show(*this, "Score", true);
    PanelTools::SetText(*this, "Score/ScoreValue", std::to_string(mission.score));
    PanelTools::PlaySFX("Interface/ScoreLarge");
    // Without a new high score there is no wait here, and the time appears together with the
    // score.
    if (newHighscore_) {
        co_await Seconds(1.0f);
        PanelTools::Show(*this, "NewHighscore", true);
        PanelTools::PlaySFX("Interface/HighScore");
    }

    PanelTools::Show(*this, "Time", true);
    // The cast drops the fraction, so 83.9 seconds is shown as 83.
    PanelTools::SetText(*this, "Time/Value", GenericFunctionsScript::ConvertTimeToStringMSS(static_cast<int>(mission.time)));
    co_await Seconds(1.0f);

    PanelTools::Show(*this, "Progress", true);
    const std::vector<GamePanelGoal> goals = Goals(mission);
    // Showing "Progress" would also bring up any row still active inside it, so the rows are
    // hidden first and the next loop brings them in one by one.
    for (const GamePanelGoal& goal : goals) PanelTools::Show(*this, "Progress/" + goal.name, false);
    for (const GamePanelGoal& goal : goals) {
        // Only a goal that was met gets a pause before it; a missed one appears at once after the
        // row before.
        if (goal.achieved) co_await Seconds(0.5f);
        const std::string row = "Progress/" + goal.name;
        PanelTools::Show(*this, row, true);
        if (SceneObject* line = PanelTools::Child(*this, row)) {
            PanelTools::SetText(*line, "Text", goal.text);
            PanelTools::SetTextColor(*line, "Text", goal.achieved ? Color::white() : PanelTools::Grey());
            PanelTools::Show(*line, "Icon", goal.achieved);
            PanelTools::Show(*line, "Circle", !goal.achieved);
        }
        // A missed time earns no fanfare; the other two sound either way.
        if (goal.name != "TargetTime" || goal.achieved) PanelTools::PlaySFX("Interface/Trophy");
    }

    PanelTools::Show(*this, "Cash", true);
    PanelTools::Show(*this, "CashTotal", true);
    RefreshCash();
    PanelTools::PlaySFX("Interface/Buy");
    co_await Seconds(1.0f);

    // Asked once, at this moment: a video that finishes loading later does not bring the button
    // up.
    PanelTools::Show(*this, "SubmitButton", InterfaceLinks::RewardedVideoLoaded());
    // The mission number has already moved on to the next one at completion.
    const bool lastMission = MissionManager::missionData.mission == GameData::loopMissionsAt;
    // On the last mission the end button takes the place of both quit and continue, while retry
    // stays in either case.
    PanelTools::Show(*this, "EndGameButton", lastMission);
    PanelTools::Show(*this, "QuitButton", !lastMission);
    PanelTools::Show(*this, "RetryButton", true);
    PanelTools::Show(*this, "ContinueButton", !lastMission);
    // The selection follows the same test as the buttons above, so it lands on one that was just
    // shown.
    PanelTools::SelectObject(PanelTools::Child(*this, lastMission ? "EndGameButton" : "ContinueButton"));
    if (StartManager* start = Scripts::startManager.get()) {
        // Counted at the end, so a reveal that was cut short does not add to it. Starting from 0,
        // the fourth and eighth full reveals ask for a rating, unless one is already recorded.
        start->alreadyPlayTimes += 1;
        const bool rated = ArchiveData::HasInstance() && ArchiveData::GetInstance().GetIsRateUsFiveStars() != 0;
        if (start->alreadyPlayTimes % 4 == 0 && !rated) MenuLinks::OpenRateUs();
    }
    Log::Info(kLog, "ResultsPanelSequence ended");
    // Tells OnDisable that the sequence has run out and there is nothing left to stop.
    revealing_ = false;
}

}  // namespace rv
