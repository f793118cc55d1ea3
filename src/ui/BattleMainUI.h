#pragma once
// The battle screen: wires its buttons (HUD, pause, confirmation, end panel) to one command table,
// presses and releases the touch buttons' virtual buttons, pauses and resumes, retries or leaves
// the map, shows fades, and shows the end panel when the battle ends.
#include <set>
#include <string>

#include "missions/BattleScreen.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class Button;
class FieldTable;
class SceneObject;

class BattleMainUI : public Component, public BattleScreen {
public:
    // The battle screen of the loaded scene, or null.
    static BattleMainUI* Current();
    // The physics step of normal play; slow motion shortens it and a resume brings it back.
    static constexpr float kPlayFixedStep = 0.02f;

    Ref<SceneObject> gamePanel;
    Ref<SceneObject> fadePanel;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> confirmationPanel;
    Ref<SceneObject> finishPanel;
    Ref<SceneObject> eventSystem;

    static void DescribeFields(FieldTable& f);

    void OnButton(const std::string& aButtonName);
    void OnButton(SceneObject* aButton);
    void ButtonOnPointerDown(SceneObject* aButton);
    void ButtonOnPointerExit(SceneObject* aButton);
    void Fade(const std::string& aFadeName);
    void ResetDynamicallySetButtons();
    // The battle controller's calls: the HUD's kill streak, and the end panel with the battle's
    // outcome and then its reward.
    void BattleKillStreakKill() override;
    void ShowFinish(bool aSuccess, int aTimeLeft, int aKills, int aHeadShots) override;
    void ShowReward(int aReward, bool aDouble) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void WireButtons();
    void Wire(Button& aButton);
    void Select(const char* aButtonName);
    void Press(const char* aVirtualButton);
    void Resume();
    void SetPaused(bool aPaused);
    static void PlaySound(const std::string& aName);
    bool pausedByKey_ = false;  // the pause panel was opened by the level's pause key
    std::set<int> wired_;
    std::set<std::string> touchHeld_;
};

}  // namespace rv
