#pragma once
// The screen after a won mission: a timed reveal of the comment, the score (and a new high
// score), the time, the three goals, the cash, then the buttons to go on.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"
#include "ui/GamePanelGoal.h"

namespace rv {

class FieldTable;
struct MissionData;

class ResultsPanel : public Component {
public:
    static void DescribeFields(FieldTable&) {}

    // Raises GameData.highscore to `aScore` when this attempt beat it; true when it did.
    static bool ApplyHighscore(int32_t aScore);
    // Score, time and hidden package goals of the live mission record, in reveal order; `name` is
    // the goal's row under "Progress".
    static std::vector<GamePanelGoal> Goals(const MissionData& aMission);
    // Stores a completed mission at once (a beaten high score raised, the HUD's kills added to the
    // kill total, saved with a cloud upload), so quitting during the reveal loses nothing. Runs
    // once per completion; the panel calls it itself when the completion did not.
    static void SaveCompletion();
    static bool completionSaved() { return completionSaved_; }

    // The cash this attempt earned as the screen shows it ("+ 1,250").
    static std::string CashEarnedText(int32_t anAmount);
    static bool newHighscore() { return newHighscore_; }
    // Forgets the last completion, as before any mission ended.
    static void ResetToDefaults() { completionSaved_ = newHighscore_ = false; }

    void RefreshCash();
    bool revealRunning() const { return revealing_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Sequence Reveal();
    static int32_t HudKills();
    static inline bool completionSaved_ = false;
    static inline bool newHighscore_ = false;
    SequenceHandle reveal_{};
    bool revealing_ = false;
};

}  // namespace rv
