#pragma once
// The heads-up display of a story mission: the start-of-level sequence that ends by starting the
// mission, the per-frame refresh of every indicator (weapon, crosshair and auto-fire, explosive,
// gadgets, medical kits, targets, kill streak, score, cash, health, boss, time, vehicles), the
// pick-up and bonus messages (adding their score and cash), the hit flash and the revival offer.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/GamePanelGoal.h"
#include "ui/GamePanelMessage.h"

namespace rv {

class AdvertServices;
class Character;
class FieldTable;
class Image;
class Text;

class GamePanel : public Component {
public:
    enum class Joysticks { Left = 0, Right = 1 };
    enum class JoystickLayout { Normal = 0, Flipped = 1 };
    enum class JoystickSets { Normal = 0, Car = 1, Plane = 2, Turret = 3 };

    static constexpr float kKillStreakSeconds = 3.0f;
    static constexpr float kLowHealth = 0.34f;
    static constexpr float kRevivalSeconds = 8.0f;
    static constexpr int kVideoOfferDue = 3;  // the weapon-video offer shows while the counter is here
    static constexpr const char* kWeaponPictures = "Sprites/Shopping/shop/ShopIcon";
    static constexpr const char* kMessageTag = "PickUpDynamic";

    // Every path below the panel that the panel looks up: groups and their named parts.
    static const std::vector<std::string>& ChildPaths();
    // The touch controls the panel shows and hides, found anywhere below it.
    static const std::vector<std::string>& TouchControlNames();

    // --- services that live elsewhere; unset means the service is not part of this build -------
    // Banners and rewarded videos; the service calls a video's answer exactly once (true:
    // watched). Unset: no video is loaded, every request is answered "not watched", and the
    // banner is said to be missing.
    static inline AdvertServices* adverts = nullptr;
    // A medal progress report: the medal number and the reported value.
    static inline std::function<void(int32_t aMedal, int32_t aValue)> reportMedal;
    // A vehicle's health and maximum health; false once it is destroyed (the boss tank's bar).
    static inline std::function<bool(SceneObject& aVehicle, float& aHealth, float& aMaxHealth)> vehicleHealth;
    // Whether an object belongs to a vehicle driven by an AI controller (the crosshair's target).
    static inline std::function<bool(SceneObject& anObject)> aiVehicleAt;
    static bool RewardedVideoReady();

    // --- state ----------------------------------------------------------------------------------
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
    bool pickUpsShown = true;  // the "pickUps" group; messages appear only while it is shown
    std::string currentWeapon;
    std::string oldWeapon;
    std::string weaponIconName;  // the shop picture of the weapon in hand
    std::string explosiveIconName;
    std::string crosshairName;   // "" while the crosshair is hidden
    int32_t weaponChanges = 0;   // each one pulses the icon and restarts the crosshair
    int32_t targetsLeft = 0;
    int32_t oldTargetsLeft = -1;
    float bossHealthAsPercentage = 0.0f;
    bool inVehicleRange = false;
    bool inVehicle = false;
    std::string inVehicleName;
    bool isInAutoShot = false;  // the panel holds "Fire1" for the crosshair's target
    bool isAim = false;
    bool showVideoGun = false;
    std::vector<int32_t> notHaveWeapon;
    int32_t rewardRandomNum = -1;
    std::string messageTemplate = "UI/GamePanelMessage";
    // Off for a panel shown outside a level start (it then neither waits nor starts the mission).
    bool playStartSequence = true;

    bool revivalShown = false;  // the "revivalPlane" group
    float fillAmount = 0.0f;    // its countdown image, 1 down to 0 over the offer
    float waitForRevivalTime = kRevivalSeconds;
    std::function<void()> revivalCallBack;

    // Every message composed this level, oldest first; `currentMessage` is the one on screen.
    std::vector<GamePanelMessage> messages;
    const GamePanelMessage* currentMessage() const;

    static void DescribeFields(FieldTable& f);

    // --- entry points -----------------------------------------------------------------------------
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
    void TryWeaponOnClick();
    void UpdateJoystickSet(JoystickSets aSet);
    void SetJoystick(Joysticks aJoystick, bool aState);
    void SetJoystickLayout(JoystickLayout aLayout);
    void ChangeAimOnOff();
    void UpdateAim();
    // The boss whose health the boss bar shows; or the mammoth tank's vehicle object.
    void SetBossData(Character* aBoss);
    void SetTankData(SceneObject* aTank);
    void UpdateMessage();
    // Shows or hides the play indicators; on touch builds also the mobile buttons and joysticks.
    virtual void GamePanelObjectsSetActive(bool aState);
    bool missionStartedByPanel() const { return missionStarted_; }

    // --- the frame refresh, piece by piece ---------------------------------------------------------
    // Weapon picture, ammunition, crosshair and auto-fire, cycle-weapon and scope buttons.
    void UpdateWeapon();
    void UpdateExplosive();
    void UpdateGadgets();
    void UpdateMedical();
    void UpdateBossHealth();
    void UpdateVehicle();
    // Writes the indicator texts and the streak group into the panel's named children; a child the
    // layout lacks is left out.
    void ShowIndicators();

    // The shop picture of a weapon in kWeaponPictures; the pistol's is "3".
    static std::string WeaponPictureName(const std::string& aWeapon);
    // The crosshair sprite's base name (the atlas adds "On"/"Off"); "" hides the crosshair.
    static std::string CrosshairBaseName(const std::string& aWeapon, bool anInVehicle, const std::string& aVehicle);
    static bool ScopeButtonShown(const std::string& aWeapon, bool anInVehicle);
    // Whether an object under the crosshair is something to shoot at.
    static bool IsCrosshairTarget(SceneObject* anObject);

    // The card's goals for `GameData.mission`, judged on its stored record, with the live targets.
    static std::vector<GamePanelGoal> ProgressGoals();
    // Fills a progress group: each goal's "Text" (white if achieved, else grey) and "Icon" or "Circle".
    static void CheckProgress(SceneObject& aProgress);
    // "MissionText 4: Mission4HeaderText" with the texts localized.
    static std::string MissionCardHeader(int32_t aMission);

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
    static constexpr Color kCrosshairOn = Color(1.0f, 0.92f, 0.016f, 1.0f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The start-of-level sequence, played from Start.
    virtual Sequence GamePanelSequence();
    // Set-up shared with the battle HUD: cash multiplier, counters, the streak text, the gadgets.
    void SetUpIndicators();
    void StartMissionOnce();
    // The start sequence's last steps: the "get ready" banner, then the go signal, which starts
    // the mission and shows the play indicators.
    void ShowGetReady();
    void GiveGoSignal();

    // Children by path ("weapon/WeaponIcon"); a name not found below is searched deeper (the
    // touch buttons sit inside the mobile buttons' own template, named by their command:
    // "JumpButton", "PrimaryFireButton", ...; the sticks are "joystickLeft" and "joystickRight").
    SceneObject* Node(std::string_view aPath) const;
    Text* TextAt(std::string_view aPath) const;
    Image* ImageAt(std::string_view aPath) const;
    void Show(std::string_view aPath, bool aShown) const;
    bool Shown(std::string_view aPath) const;
    static void PlaySound(const std::string& aName, int aLoop = 0);
    static void ReportMissing(const std::string& aWhat);
    void ReleaseAutoFire();
    SequenceHandle sequence_{};

private:
    Sequence HitSequence(int32_t anAmount);
    void SetFire1(bool aDown);
    void ShowMessage(const GamePanelMessage& aMessage);
    void ShowHealEffect();

    // Restarts every tween on that child: switching a tween off and on plays it from its start.
    void Pulse(std::string_view aPath) const;

    static void KillHero();
    static void StopSound(const std::string& aName);

    int currentIndex_ = -1;
    int revivalRequest_ = 0;  // a late or repeated answer to an older offer is ignored
    bool revivalFreedPointer_ = false;  // the offer freed the locked pointer and locks it again
    SequenceHandle hitSequence_{};
    bool missionStarted_ = false;
    bool indicatorsShown_ = false;  // shown at the start signal, before the sequence's last wait
    Ref<Character> bossData_;
    Ref<SceneObject> tankData_;
    static inline std::set<std::string> reported_;
    void CloseRevival();
};

}  // namespace rv
