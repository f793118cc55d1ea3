#pragma once
// The heads-up display of a story mission: counts the kill streak, composes pick-up and bonus
// messages (adding their score and cash), and watches the hero's health for the low-health alarm.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "ui/GamePanelGoal.h"
#include "ui/GamePanelMessage.h"

namespace rv {

class FieldTable;

class GamePanel : public Component {
public:
    enum class Joysticks { Left = 0, Right = 1 };
    enum class JoystickLayout { Normal = 0, Flipped = 1 };
    enum class JoystickSets { Normal = 0, Car = 1, Plane = 2, Turret = 3 };

    static constexpr float kKillStreakSeconds = 3.0f;
    static constexpr float kLowHealth = 0.34f;

    bool gamePanelSequenceInProgress = false;
    int32_t killStreakAmount = 0;
    float killStreakTimer = 0.0f;
    int32_t killAmount = 0;
    bool killStreakShown = false;  // the "killStreak" group
    std::string killStreakText;
    float healthAsPercentage = 1.0f;
    std::string healthText;
    bool healthWarning = false;
    int32_t hitAmount = 0;
    bool hitLooping = false;
    int32_t hitTimes = 0;
    int32_t cashMultiplier = 1;
    bool pickUpsShown = true;
    std::string currentWeapon;
    std::string oldWeapon;
    std::string weaponIconName;  // the shop picture of the weapon in hand
    std::string crosshairName;   // "" while the crosshair is hidden
    int32_t weaponChanges = 0;   // each one pulses the icon and restarts the crosshair  // the "pickUps" group; messages appear only while it is shown

    static constexpr float kRevivalSeconds = 8.0f;
    // Asks the video service for a rewarded video; the service must call the answer exactly once
    // (true: watched). Unset means no service: every request is answered "not watched".
    static inline std::function<void(std::function<void(bool)>)> requestRewardedVideo;
    bool revivalShown = false;   // the "revivalPlane" group
    float fillAmount = 0.0f;     // its countdown image, 1 down to 0 over the offer
    float waitForRevivalTime = kRevivalSeconds;
    std::function<void()> revivalCallBack;

    // Every message composed this level, oldest first; `currentMessage` is the one on screen.
    std::vector<GamePanelMessage> messages;
    const GamePanelMessage* currentMessage() const;

    static void DescribeFields(FieldTable& f);

    void PickUp(const std::string& aName, int32_t aScore = 0);
    void AddKillStreakKill();
    void UpdateKillStreak(float aDeltaTime);
    // Health runs 0..100; a dead hero counts as 0.
    void UpdateHealth(float aHealth, bool aDead);
    void ActivateHit(int32_t anAmount = 3);
    void AddCash(int32_t anAmount);
    void AddMedicalHealth();
    void ShowRevivalPlane(std::function<void()> aCallBack);
    void OnClickShowRevivalVideo();
    // Lowers the revival countdown by elapsed game time; at 0 the offer closes and the hero dies.
    void UpdateRevival(float aDeltaTime);

    // The shop picture of a weapon under "Sprites/Shopping/shop/ShopIcon/"; the pistol's is "3".
    static std::string WeaponPictureName(const std::string& aWeapon);
    // The crosshair sprite's base name (the atlas adds "On"/"Off"); "" hides the crosshair.
    static std::string CrosshairBaseName(const std::string& aWeapon, bool anInVehicle, const std::string& aVehicle);
    // The hero's weapon, ammunition and crosshair into "weapon/WeaponAmmo", "weapon/InfinityIcon"
    // and the "crosshair" group.
    void UpdateWeapon();
    static bool ScopeButtonShown(const std::string& aWeapon, bool anInVehicle);
    // Shows or hides the play indicators; on touch builds also the mobile buttons and joysticks.
    void GamePanelObjectsSetActive(bool aState);

    // Writes the indicator texts and the streak group into the panel's named children
    // ("killStreak/Text", "health/Text", "health/BarFill", "score/ScoreValue", "cash/CashValue",
    // "target/TargetValue", "time/Value"); a child the layout lacks is left out.
    void ShowIndicators();

    // The card's goals for `GameData.mission`, judged on its stored record, with the live targets.
    static std::vector<GamePanelGoal> ProgressGoals();
    // Fills a progress group: each goal's "Text" (white if achieved, else grey) and "Icon" or "Circle".
    static void CheckProgress(SceneObject& aProgress);

    // The help text of an armed vehicle: localized header and description; a missing text is "".
    static std::string VehicleHelpText(const std::string& aVehicle);

    static std::string TargetText(int32_t aTargetsLeft) { return "x " + std::to_string(aTargetsLeft); }

    // Colours of the messages, 0..255 RGB with full alpha.
    static constexpr Color kOrange = Color::FromBytes(253, 82, 21);
    static constexpr Color kGreen = Color::FromBytes(0, 197, 85);
    static constexpr Color kBlue = Color::FromBytes(50, 100, 170);
    static constexpr Color kGold = Color::FromBytes(255, 210, 84);
    static constexpr Color kDarkRed = Color::FromBytes(188, 28, 28);
    static constexpr Color kPink = Color::FromBytes(255, 85, 213);
    static constexpr Color kPurple = Color::FromBytes(177, 35, 172);
    static constexpr Color kGrey = Color::FromBytes(128, 128, 128);

protected:
    void Awake() override;
    void Update() override;

private:
    int currentIndex_ = -1;
    int revivalRequest_ = 0;  // a late or repeated answer to an older offer is ignored
    void CloseRevival();
    static void KillHero();
    static void PlaySound(const std::string& aName, int aLoop = 0);
    static void StopSound(const std::string& aName);
};

}  // namespace rv
