#pragma once
// The persistent boot object's behaviour: loads the two data texts into the global state, loads
// the saved progress, creates the process-wide managers and then loads the main scene "Game".
#include <string>

#include "core/StartManager.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class StartUpCode : public StartManager {
public:
    bool isFirstAppShowHighRecommented = false;
    bool isShowAdsFromSettlement = false;
    bool alreadyCalledAuthenticate = false;
    std::string globalsText = "Data/Globals.txt";
    std::string sharedText = "Data/Shared.txt";
    bool isLoad = false;
    bool isLogEnabled = true;
    bool pInitialized = false;

    static void DescribeFields(FieldTable& f);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Runs at most once per run: saved progress, managers, then the asynchronous load of "Game".
    void Initialize();
    // Set when start-up stopped on bad content; the main scene is then never loaded.
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

private:
    bool ScenesLoadable();
    void LoadSavedProgress();
    // --mission N boots straight into play of mission N.
    void ApplyLaunchOptions();
    // "Game", or the battle map the command line names (with the level to play it at).
    std::string FirstScene() const;
    void KeepSaveAside();
    void RestoreShippedSettings();
    // The screen chosen last time and the quality level.
    void ApplyVisuals();
    void Fail(const std::string& what);
    Sequence RepairOrientation();

    bool initializeRan_ = false;
    bool failed_ = false;
    std::string failure_;
};

}  // namespace rv
