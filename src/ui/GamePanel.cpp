/*
 * Drives the in-game HUD: it copies the state of hero, mission and boss into named child nodes
 * each frame. GamePanelSequence runs the opening (weapon offer, mission card, go signal) and
 * starts the mission; until the go signal Update does little more than the revival countdown.
 * After that the Update methods set names, values and visibility, with UpdateVehicle last because
 * it overrules earlier ones. PickUp is the entry for events: it books score, cash and medals and
 * shows a message. Child nodes are looked up by path and a missing one is skipped.
 */
#include "ui/GamePanel.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "characters/Character.h"
#include "core/AdvertServices.h"
#include "core/GameLayers.h"
#include "characters/Ravozi.h"
#include "combat/Explosive.h"
#include "combat/Weapon.h"
#include "combat/WeaponManager.h"
#include "core/AudioManager.h"
#include "core/BattleMode.h"
#include "core/CursorManager.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "core/StartManager.h"
#include "missions/MissionManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "core/ArchiveData.h"
#include "ui/AtlasManager.h"
#include "ui/GamePanelButtons.h"
#include "ui/XLocalization.h"
#include "ui/XTweenColor.h"
#include "ui/XTweener.h"

namespace rv {

RV_COMPONENT_KIND(GamePanel);

namespace {

constexpr const char* kLog = "GamePanel";
// The longest frame the mission card counts in full (a steady 10 frames a second).
constexpr float kLongestCardStep = 0.1f;
constexpr const char* kCrosshairSheet = "Sprites/Vederi2Crosshairs";
constexpr const char* kInterfaceSheet = "Sprites/Vederi2Interface";
constexpr const char* kTargetsSheet = "Sprites/Vederi2Targets";
// Medal numbers handed to reportMedal, here by PickUp and AddCash.
constexpr int32_t kMedalTheProfessional = 4;
constexpr int32_t kMedalPostman = 8;
constexpr int32_t kMedalMoneyman = 10;

Ravozi* Hero() { return Ravozi::Current(); }

AudioManager* Audio() { return Scripts::audioManager.get(); }

// Null when the world has no input system; callers must test it.
VirtualInput* Input(World& world) {
    InputSystem* system = world.GetSystem<InputSystem>();
    return system ? &system->input() : nullptr;
}

// The "PickUps" entry of a message; a missing entry or field is a content error naming the key.
const Dictionary& PickUpEntry(const std::string& aName) {
    // Section, entry and both field types are checked here, so PickUp can read "value" and "sound"
    // without checks of its own.
    const DicEntry* section = Data::Shared ? Data::Shared->Find("PickUps") : nullptr;
    if (!section || section->type != EntryType::DICT)
        throw ContentError("SharedData.txt", "/PickUps", "no \"PickUps\" section for the message " + aName);
    const DicEntry* entry = section->d()->Find(aName);
    if (!entry || entry->type != EntryType::DICT)
        throw ContentError("SharedData.txt", "/PickUps/" + aName, "no pick-up message of this name");
    const Dictionary& d = *entry->d();
    const DicEntry* sound = d.Find("sound");
    const DicEntry* value = d.Find("value");
    if (!sound || sound->type != EntryType::STRING || !value || value->type != EntryType::INT)
        throw ContentError("SharedData.txt", "/PickUps/" + aName, "needs a string \"sound\" and an integer \"value\"");
    return d;
}

bool OneOf(const std::string& aName, std::initializer_list<const char*> aNames) {
    return std::any_of(aNames.begin(), aNames.end(), [&](const char* n) { return aName == n; });
}

void SetColours(GamePanelMessage& m, Color aHeader, Color aHeaderOutline) {
    m.headerColor = aHeader;
    m.headerOutline = aHeaderOutline;
}

// A view of the class name's own (static) text: asked every frame.
std::string_view ExplosiveName(const Ravozi& hero) {
    // "None" stands both for no explosive and for a class whose name lacks the prefix. Callers
    // compare with it before they use the explosive.
    if (!hero.explosive) return "None";
    const std::string_view kind = hero.explosive->className();
    constexpr std::string_view prefix = "Explosive";
    return kind.rfind(prefix, 0) == 0 ? kind.substr(prefix.size()) : "None";
}

int32_t Preference(std::string_view aKey) {
    // A missing archive reads as 0, the value for which UpdateVehicle shows its hints.
    return ArchiveData::HasInstance() ? ArchiveData::GetInstance().GetLocalArchiveData(aKey, int32_t{0}) : 0;
}

void Restart(XTweener& tween) {
    // Off first, because only a change from off to on starts a tween from its beginning.
    tween.SetEnabled(false);
    tween.SetEnabled(true);
}

}  // namespace

const std::vector<std::string>& GamePanel::ChildPaths() {
    static const std::vector<std::string> paths = {
        "weapon", "weapon/WeaponIcon", "weapon/WeaponAmmo", "weapon/InfinityIcon",
        "explosive", "explosive/ExplosiveIcon", "explosive/ExplosiveAmmo", "explosive/InfinityIcon",
        "grenShopBuy", "healthMedical", "healthMedical/HealthAmmo", "healShopBuy", "hpEffectList", "gadgets",
        "target", "target/TargetIcon", "target/TargetValue", "targetEffect",
        "killStreak", "killStreak/Text", "health", "health/BarFill", "health/Text",
        "score", "score/ScoreValue", "cash", "cash/CashValue", "time", "time/Value",
        "crosshair", "message", "message/Text",
        "bossHealth", "bossHealth/BarFill", "bossHealth/Name", "bossHealth/Text", "hit", "hit/HitImage",
        "getReady", "getReady/Text", "go", "mission", "mission/Header", "mission/Description",
        "progress", "progress/TargetTime", "progress/TargetScore", "progress/HiddenPackage",
        "pickUps", "vehicleEnter", "vehicleExit", "yinDao1", "yinDao2",
        "videoRewardPlane", "videoRewardPlane/rewardGunPic", "aimObject", "aimPic",
        "revivalPlane", "revivalPlane/fillAmountImage", "minimap",
    };
    return paths;
}

const std::vector<std::string>& GamePanel::TouchControlNames() {
    static const std::vector<std::string> names = {
        "joystickLeft",       "joystickRight",  "JumpButton",  "CrouchButton",      "PrimaryFireButton",
        "SecondaryFireButton", "DriftButton",   "AddSpeedButton", "CycleWeaponButton", "PauseButton",
    };
    return names;
}

void GamePanel::DescribeFields(FieldTable& f) {
    f.Add("cashMultiplier", &GamePanel::cashMultiplier)
        .Add("waitForRevivalTime", &GamePanel::waitForRevivalTime)
        .Add("messageTemplate", &GamePanel::messageTemplate)
        .Add("playStartSequence", &GamePanel::playStartSequence);
}

// --- children ---------------------------------------------------------------------------------------

SceneObject* GamePanel::Node(std::string_view aPath) const {
    // A plain name that is no direct child is searched for at any depth. A path with a slash is
    // not, so "health/Text" cannot end up at some other "Text". Null when nothing fits.
    if (Transform* t = transform().Find(aPath)) return t->gameObject();
    if (aPath.find('/') == std::string_view::npos)
        if (Transform* t = transform().FindDeep(aPath)) return t->gameObject();
    return nullptr;
}

Text* GamePanel::TextAt(std::string_view aPath) const {
    SceneObject* o = Node(aPath);
    return o ? o->GetComponent<Text>() : nullptr;
}

Image* GamePanel::ImageAt(std::string_view aPath) const {
    SceneObject* o = Node(aPath);
    return o ? o->GetComponent<Image>() : nullptr;
}

void GamePanel::Show(std::string_view aPath, bool aShown) const {
    if (SceneObject* o = Node(aPath)) o->SetActive(aShown);
}

bool GamePanel::Shown(std::string_view aPath) const {
    SceneObject* o = Node(aPath);
    // Asks for the node's own switch, so a node under a hidden parent can still count as shown.
    return o && o->activeSelf();
}

void GamePanel::Pulse(std::string_view aPath) const {
    SceneObject* o = Node(aPath);
    if (!o) return;
    for (XTweener* tween : o->GetComponents<XTweener>()) Restart(*tween);
}

void GamePanel::ReportMissing(const std::string& aWhat) {
    // The set keeps one entry per name: a callback that is missing every frame is logged once by
    // this panel, not once a frame.
    if (reported_.insert(aWhat).second) Log::Warning(kLog, aWhat + " is not connected");
}

// --- set-up and lifetime ----------------------------------------------------------------------------

void GamePanel::Awake() {
    // Readies the indicators and the target picture, then hides the direct children. They come
    // back through GamePanelSequence or OnEnable, so nothing of the HUD is seen before the opening
    // decides it.
    SetUpIndicators();
    const std::string& target = MissionManager::missionData.target;
    Log::Info(kLog, "InterfacePanel attempting to find target icon: " + target);
    if (Image* icon = ImageAt("target/TargetIcon")) {
        // Warns only when the atlas is loaded; before that a failed lookup would say nothing about
        // the picture.
        if (AtlasManager::vederi2TargetsAtlas.loaded() && !AtlasManager::vederi2TargetsAtlas.Get(target + "2"))
            Log::Warning(kLog, "No target icon " + target + "2 in " + kTargetsSheet);
        icon->SetSprite(kTargetsSheet, target + "2");
    }
    Show("hit/HitImage", false);
    for (Transform* child : transform().children()) child->gameObject()->SetActive(false);
}

void GamePanel::SetUpIndicators() {
    const auto& bought = GameData::boughtShopItems;
    // Owning ShopItem9 doubles cash: a pick-up worth 500 then pays 1000.
    cashMultiplier = std::find(bought.begin(), bought.end(), "ShopItem9") != bought.end() ? 2 : 1;
    killAmount = 0;
    killStreakAmount = 0;
    healthWarning = false;
    inVehicle = inVehicleRange = false;
    inVehicleName.clear();

    if (Text* streak = TextAt("killStreak/Text")) streak->text = "";
    if (SceneObject* gadgets = Node("gadgets"))
        for (Transform* child : gadgets->transform().children()) {
            // Inactive is also the mark by which UpdateGadgets knows that an icon has not been
            // brought in yet.
            child->SetLocalScale(Vector3::zero());
            child->gameObject()->SetActive(false);
        }
}

void GamePanel::Start() {
    if (playStartSequence) sequence_ = StartSequence(GamePanelSequence());
}

void GamePanel::OnEnable() {
    if (!gamePanelSequenceInProgress) {
        // Back from a pause by the pause key, which only shows the panel again: without this the
        // indicators the switch-off hid would stay away for the rest of the mission.
        if (missionStarted_ && MissionManager::missionInProgress) GamePanelObjectsSetActive(true);
        return;
    }
    // Switched off and on again during the start sequence (its waits ended with the switch-off):
    // play resumes at once.
    StopSequence(sequence_);
    GamePanelObjectsSetActive(true);
    // Cleared by hand because the stopped sequence will not reach its own last lines, and Update
    // may hold back the refresh while this is set.
    gamePanelSequenceInProgress = false;
    if (!MissionManager::missionInProgress) {
        Log::Warning(kLog, "Reverting to game but mission has not been started yet!");
        // Otherwise nothing would ever open the input: the level would stand still for good.
        StartMissionOnce();
    }
}

void GamePanel::OnDisable() {
    // No Update runs on a disabled panel, so a fire press made by auto-fire has to end here or it
    // would stay down.
    ReleaseAutoFire();
    GamePanelObjectsSetActive(false);
}

void GamePanel::OnDestroy() { ReleaseAutoFire(); }

void GamePanel::StartMissionOnce() {
    if (missionStarted_) return;
    // The opening, the go signal and a return from a switch-off can each get here; the flag lets
    // the first one start the mission and turns the rest into no-ops.
    missionStarted_ = true;
    MissionManager::StartMission();
}

bool GamePanel::RewardedVideoReady() { return adverts && adverts->RewardedVideoLoaded(); }

// The opening in order: banner and silence, the weapon offer when it is due, then, unless
// skipGetReady is set, the mission card, "get ready" and the go signal, and at the end music and
// the full HUD. The waits belong to the panel, so a switch-off ends them and OnEnable takes over
// from there.
Sequence GamePanel::GamePanelSequence() {
    if (adverts)
        adverts->ShowBanner();
    else
        ReportMissing("showBanner");
    Log::Info(kLog, "GamePanelSequence started.");
    gamePanelSequenceInProgress = true;
    CursorManager::SetDefaultCursor(world());
    Data::pausingAllowed = false;
    // Both names are set together, so the first UpdateWeapon sees no change and neither counts nor
    // pulses one.
    if (Ravozi* hero = Hero()) currentWeapon = oldWeapon = WeaponManager::Name(hero->currentWeapon);
    if (AudioManager* audio = Audio()) audio->StopAllMusic();

    // The weapon-video offer: a weapon the hero lacks, to try for one video.
    Ref<StartManager> start = Scripts::startManager;
    if (start && start->showVideoGunPlaneTimes == kVideoOfferDue && RewardedVideoReady()) {
        // Rebuilt for this offer with slot numbers of the hero's weapon list; a slot that is empty
        // or not initialized counts as lacking.
        notHaveWeapon.clear();
        if (Ravozi* hero = Hero())
            for (int32_t i = 0; i < static_cast<int32_t>(hero->weapons.size()); ++i)
                if (!hero->weapons[static_cast<size_t>(i)] || !hero->weapons[static_cast<size_t>(i)]->initialized)
                    notHaveWeapon.push_back(i);
        if (!notHaveWeapon.empty()) {
            // An index into notHaveWeapon, not a slot. TryWeaponOnClick reads the same pair, so
            // the list must not change while the offer is open.
            rewardRandomNum = random().Range(0, static_cast<int>(notHaveWeapon.size()));
            const int32_t slot = notHaveWeapon[static_cast<size_t>(rewardRandomNum)];
            // Pictures start at 12: slot 0 uses "SPICON12" and slot 2 "SPICON14", the same numbers
            // as in WeaponPictureName.
            if (Image* picture = ImageAt("videoRewardPlane/rewardGunPic"))
                picture->SetSprite(kWeaponPictures, "SPICON" + std::to_string(slot + 12));
            showVideoGun = true;
            Show("videoRewardPlane", true);
            // The wait reads the boot object afresh each frame and holds no handle of its own: a
            // handle captured in a temporary inside co_await is released twice by this compiler.
            const auto answered = [] {
                StartManager* boot = Scripts::startManager.get();
                // TryWeaponOnClick sets the counter to 0, which ends the wait. A vanished boot
                // object ends it too, so the opening cannot hang on it.
                return !boot || boot->showVideoGunPlaneTimes != kVideoOfferDue;
            };
            co_await Until(answered);
            showVideoGun = false;
            Show("videoRewardPlane", false);
        }
    } else if (start) {
        start->showVideoGunPlaneTimes += 1;
    }

    if (!GameData::skipGetReady) {
        if (Text* banner = TextAt("getReady/Text")) banner->text = "GET READY !";
        PlaySound("Interface/GetReadyJingle");
        // The card's time counts only what the player sees: a frame held up by the level's
        // loading counts for at most kLongestCardStep, so those frames cannot use the card up.
        for (float left = 1.0f; left > 0.0f; left -= std::min(time().deltaTime(), kLongestCardStep)) co_await NextFrame();
        const std::string n = std::to_string(GameData::mission);
        if (Text* header = TextAt("mission/Header")) header->text = MissionCardHeader(GameData::mission);
        if (Text* description = TextAt("mission/Description"))
            description->text = XLocalization::Get("Mission" + n + "DescriptionText");
        Show("mission", true);
        Show("progress", true);
        // Filled after the group is shown and before the wait, so the goals are on the card for
        // its whole time.
        if (SceneObject* progress = Node("progress")) CheckProgress(*progress);
        // The same capped step: a steady 10 frames a second or better gives 3.5 seconds, and
        // slower frames stretch the card to about 35 frames at least.
        for (float left = 3.5f; left > 0.0f; left -= std::min(time().deltaTime(), kLongestCardStep)) co_await NextFrame();
        Show("mission", false);
        Show("progress", false);
        co_await Seconds(0.5f);
        ShowGetReady();
        co_await Seconds(2.0f);
        // The enemies act from this moment: so does the HUD that shows the player what hits him.
        GiveGoSignal();
        // Lets Update refresh the HUD during the three seconds of "go", although the sequence
        // still counts as in progress.
        indicatorsShown_ = true;
        co_await Seconds(3.0f);
        Show("go", false);
    }

    if (AudioManager* audio = Audio()) audio->PlayMusic("GameMusic", 1.0f, -1);
    GamePanelObjectsSetActive(true);
    // With the card skipped no go signal was given, so the mission starts here. In the other case
    // GiveGoSignal has started it.
    if (GameData::skipGetReady) StartMissionOnce();
    Log::Info(kLog, "GamePanelSequence ended.");
    gamePanelSequenceInProgress = false;
}

void GamePanel::ShowGetReady() {
    PlaySound("Interface/Unlocked");
    Show("getReady", true);
}

void GamePanel::GiveGoSignal() {
    PlaySound("Interface/Warning");
    Show("getReady", false);
    Show("go", true);
    // The mission starts before the indicators appear, and Update needs both it and
    // indicatorsShown_ before it refreshes them.
    StartMissionOnce();
    GamePanelObjectsSetActive(true);
}

std::string GamePanel::MissionCardHeader(int32_t aMission) {
    const std::string n = std::to_string(aMission);
    // For mission 3 this joins the text of "MissionText", " 3: " and the text of
    // "Mission3HeaderText".
    return XLocalization::Get("MissionText") + " " + n + ": " + XLocalization::Get("Mission" + n + "HeaderText");
}

void GamePanel::TryWeaponOnClick() {
    Ref<StartManager> start = Scripts::startManager;
    // The index may be left from no offer or an old one, so it is checked against the list before
    // use.
    if (!notHaveWeapon.empty() && rewardRandomNum >= 0 && rewardRandomNum < static_cast<int32_t>(notHaveWeapon.size())) {
        // Weapon numbers are one above slot numbers: slot 2 is handed to AddWeapon as 3.
        const int32_t weapon = notHaveWeapon[static_cast<size_t>(rewardRandomNum)] + 1;
        // The weapon is the reward of a video watched to the end, like every rewarded offer.
        auto give = [weapon](bool aWatched) {
            if (!aWatched) return;
            Ravozi* hero = Hero();
            if (!hero) return;
            if (weapon < 0 || weapon >= static_cast<int32_t>(WeaponManager::kWeaponCount)) {
                Log::Error(kLog, "No weapon numbered " + std::to_string(weapon) + " to try");
                return;
            }
            hero->AddWeapon(static_cast<WeaponManager::WEAPONS>(weapon));
        };
        if (adverts)
            adverts->ShowRewardedVideo(give);
        else
            give(false);
    }
    // Ends the wait in GamePanelSequence and starts the count to the next offer over. It does not
    // depend on the video's outcome.
    if (start) start->showVideoGunPlaneTimes = 0;
    Show("videoRewardPlane", false);
}

// --- the frame refresh ------------------------------------------------------------------------------

void GamePanel::Update() {
    // The offer runs while the hero lies dying, whatever the mission state.
    UpdateRevival(time().deltaTime());
    // The refresh needs a running mission and, during the opening, the go signal.
    if ((gamePanelSequenceInProgress && !indicatorsShown_) || !MissionManager::missionInProgress) {
        // The refresh stops here, so nothing may stay pressed on its behalf.
        ReleaseAutoFire();
        return;
    }
    UpdateWeapon();
    UpdateExplosive();
    UpdateGadgets();
    UpdateMedical();
    targetsLeft = MissionManager::missionData.targetsLeft;
    // Compared with the last frame's count, so the icon pulses once per change and not all the
    // time.
    if (targetsLeft != oldTargetsLeft) {
        oldTargetsLeft = targetsLeft;
        Pulse("target/TargetIcon");
    }
    UpdateKillStreak(time().deltaTime());
    if (Ravozi* hero = Hero()) UpdateHealth(hero->characterData.health, hero->characterData.playerDead);
    UpdateBossHealth();
    // Writes what the steps before it worked out, so it has to follow UpdateKillStreak and
    // UpdateHealth.
    ShowIndicators();
    // Last, since being in a vehicle hides health, weapon, gadgets and explosive whatever the
    // earlier steps showed.
    UpdateVehicle();
}

// Switches the mission HUD as one group. Parts that depend on more than this, such as the
// explosive, the kill streak and the boss bar, are missing from the list because their own update
// methods decide about them.
void GamePanel::GamePanelObjectsSetActive(bool aState) {
    for (const char* name : {"weapon", "crosshair", "gadgets", "pickUps", "score", "cash", "message", "target",
                             "targetEffect", "time", "health", "hit", "minimap", "objective", "damage", "hitMarker"})
        Show(name, aState);
    // PickUp reads this: while the group is off a message is still booked and kept, but not drawn.
    pickUpsShown = aState;
    if (!GameData::mobile) return;
    Show("mobileButtons", true);
    SetJoystick(Joysticks::Left, aState);
    SetJoystick(Joysticks::Right, aState);
    SetJoystickLayout(JoystickLayout::Normal);
    for (const char* name : {"JumpButton", "CrouchButton", "PauseButton"}) Show(name, true);
}

bool GamePanel::IsCrosshairTarget(SceneObject* anObject) {
    if (!anObject) return false;
    // Looked up once and kept. A negative number means that the project has no such layer, hence
    // the tests for >= 0 below.
    static const int units = Layers::NameToLayer("Units");
    static const int soldiers = Layers::NameToLayer("NPC");
    const int layer = anObject->layer();
    if (layer == GameLayers::Enemies || (units >= 0 && layer == units)) return true;
    // The enemy soldiers of a battle.
    if (soldiers >= 0 && layer == soldiers && BattleMode::Active()) return true;
    // A vehicle is a target only when the aiVehicleAt callback says so; without the callback it is
    // not, and that is reported once.
    if (layer != GameLayers::Vehicles) return false;
    if (!aiVehicleAt) {
        ReportMissing("aiVehicleAt");
        return false;
    }
    return aiVehicleAt(*anObject);
}

// Refreshes the weapon display, then the crosshair, and lets auto-fire follow from what the
// crosshair rests on. Without a hero everything keeps its last state.
void GamePanel::UpdateWeapon() {
    Ravozi* hero = Hero();
    if (!hero) return;
    currentWeapon = WeaponManager::Name(hero->currentWeapon);
    if (currentWeapon != oldWeapon) {
        oldWeapon = currentWeapon;
        ++weaponChanges;
        Pulse("weapon/WeaponIcon");
        Pulse("crosshair");
    }
    weaponIconName = WeaponPictureName(currentWeapon);
    // Set only when sheet or sprite differ, so the picture is not resized to its native size every
    // frame.
    if (Image* icon = ImageAt("weapon/WeaponIcon"); icon && (icon->sheet != kWeaponPictures || icon->sprite != weaponIconName)) {
        icon->SetSprite(kWeaponPictures, weaponIconName);
        if (UISystem* ui = world().GetSystem<UISystem>()) icon->SetNativeSize(*ui);
    }
    const bool inCar = hero->vehicleData.isInVehicle;
    Weapon* weapon = hero->weapon();
    const bool unlimited = weapon && weapon->unlimitedAmmo;
    Show("weapon/InfinityIcon", unlimited);
    Show("weapon/WeaponAmmo", !unlimited);
    // No number for an unlimited weapon, whose infinity sign stands in, and none without a weapon.
    if (Text* ammo = TextAt("weapon/WeaponAmmo")) ammo->text = unlimited || !weapon ? "" : std::to_string(weapon->ammo);
    if (GameData::mobile) Show("CycleWeaponButton", hero->amountOfWeapons >= 2 && !inCar);
    Show("aimObject", ScopeButtonShown(currentWeapon, inCar));

    // The crosshair, and auto-fire at whatever it rests on.
    const std::string base = CrosshairBaseName(currentWeapon, inCar, hero->vehicleData.name);
    const bool onTarget = !base.empty() && IsCrosshairTarget(GameData::currentObjectUnderMouse.get());
    crosshairName.assign(base);
    // "Sniper" becomes "SniperOn" over a target and "SniperOff" elsewhere. An empty base stays
    // empty and hides the crosshair.
    if (!base.empty()) crosshairName += onTarget ? "On" : "Off";
    Show("crosshair", !base.empty());
    if (Image* crosshair = ImageAt("crosshair"); crosshair && !base.empty()) {
        crosshair->SetSprite(kCrosshairSheet, crosshairName);
        crosshair->color = onTarget ? kCrosshairOn : Color::white();
    }
    const bool autoShoot = ArchiveData::HasInstance() && ArchiveData::GetInstance().GetAutoShootIsOn();
    // Presses once when the target comes under the crosshair and then holds. isInAutoShot marks
    // the press as the panel's own, so the release below happens once as well.
    if (onTarget && autoShoot && !isInAutoShot) {
        SetFire1(true);
        isInAutoShot = true;
    } else if (isInAutoShot && !(onTarget && autoShoot)) {
        // Also when the setting went off mid-burst: a press the panel made is the panel's to end.
        ReleaseAutoFire();
    }
}

void GamePanel::SetFire1(bool aDown) {
    VirtualInput* input = Input(world());
    if (!input) return;
    if (aDown)
        input->SetButtonDown("Fire1");
    else
        input->SetButtonUp("Fire1");
}

void GamePanel::ReleaseAutoFire() {
    // Does nothing unless the panel itself pressed fire, so it can be called from every exit path
    // and leaves the player's own press alone.
    if (!isInAutoShot) return;
    isInAutoShot = false;
    SetFire1(false);
}

void GamePanel::UpdateExplosive() {
    Ravozi* hero = Hero();
    if (!hero) return;
    explosiveIconName = ExplosiveName(*hero);
    // Covers a null explosive too, since ExplosiveName gives "None" for it; the access below
    // relies on this return.
    if (explosiveIconName == "None") return;
    const ExplosiveData& data = hero->explosive->explosiveData;
    if (data.unlimitedAmmo) {
        Show("explosive/ExplosiveAmmo", false);
        Show("explosive/InfinityIcon", true);
        Show("grenShopBuy", false);
    } else if (data.ammo > 0) {
        Show("explosive/InfinityIcon", false);
        Show("grenShopBuy", false);
        // The icon went with the last grenade; new grenades bring it back.
        Show("explosive/ExplosiveIcon", true);
        Show("explosive/ExplosiveAmmo", true);
        if (Text* ammo = TextAt("explosive/ExplosiveAmmo")) ammo->text = std::to_string(data.ammo);
    } else {
        // Out of grenades: the display gives way to the shop button. UpdateVehicle also keeps the
        // group hidden, as it asks for ammo other than 0.
        Show("explosive", false);
        Show("explosive/ExplosiveIcon", false);
        Show("explosive/ExplosiveAmmo", false);
        Show("grenShopBuy", true);
        // A Fire2 still held when the last grenade goes is let go, so it is not left pressed with
        // nothing to throw. The button is asked about only if it exists.
        if (VirtualInput* input = Input(world()); input && input->ButtonExists("Fire2") && input->GetButton("Fire2"))
            input->SetButtonUp("Fire2");
    }
}

void GamePanel::UpdateGadgets() {
    Ravozi* hero = Hero();
    SceneObject* group = Node("gadgets");
    if (!hero || !group) return;
    // Icons are found by the gadget's type name. An icon that is already active is passed over, so
    // its tweens play once, when the gadget is first seen, and not on every frame.
    for (const auto& gadget : hero->gadgets) {
        if (!gadget) continue;
        Transform* icon = group->transform().Find(gadget->type);
        if (!icon || icon->gameObject()->activeSelf()) continue;
        icon->SetLocalScale(Vector3::one());
        icon->gameObject()->SetActive(true);
        for (XTweener* tween : icon->gameObject()->GetComponents<XTweener>()) Restart(*tween);
    }
}

void GamePanel::UpdateMedical() {
    Show("healthMedical", true);
    const int kits = ArchiveData::HasInstance() ? ArchiveData::GetInstance().GetHealthNum() : 0;
    // With no kits the number is blank and the shop button takes its place.
    if (Text* count = TextAt("healthMedical/HealthAmmo")) count->text = kits <= 0 ? "" : std::to_string(kits);
    Show("healShopBuy", kits <= 0);
}

void GamePanel::SetBossData(Character* aBoss) {
    // Boss and tank share one bar. Setting one clears the other, because UpdateBossHealth prefers
    // the character and would go on showing an old one.
    bossData_ = Ref<Character>(aBoss);
    tankData_ = Ref<SceneObject>();
}

void GamePanel::SetTankData(SceneObject* aTank) {
    tankData_ = Ref<SceneObject>(aTank);
    bossData_ = Ref<Character>();
}

void GamePanel::UpdateBossHealth() {
    Character* boss = bossData_.get();
    SceneObject* tank = tankData_.get();
    if (!boss && !tank) return;
    std::string name;
    // These defaults give 0% when the vehicleHealth callback is missing; the maximum of 1 keeps
    // the division valid.
    float health = 0.0f, maxHealth = 1.0f;
    if (boss) {
        name = boss->characterData.name;
        // A dead boss reads as 0 whatever health is left in its data.
        health = boss->characterData.playerDead ? 0.0f : boss->characterData.health;
        maxHealth = boss->characterData.maxHealth;
    } else {
        name = "MammothTank";
        if (!vehicleHealth) {
            ReportMissing("vehicleHealth");
        } else if (!vehicleHealth(*tank, health, maxHealth)) {
            health = 0.0f;  // destroyed
        }
    }
    Show("bossHealth", true);
    // Health above the maximum is held at a full bar, and a maximum of 0 or less gives an empty
    // one instead of a division by zero. The text drops the fraction: 0.559 shows as "55%".
    bossHealthAsPercentage = maxHealth > 0.0f ? std::clamp(health / maxHealth, 0.0f, 1.0f) : 0.0f;
    if (Text* label = TextAt("bossHealth/Name")) label->text = name;
    if (Text* text = TextAt("bossHealth/Text"))
        text->text = std::to_string(static_cast<int32_t>(bossHealthAsPercentage * 100.0f)) + "%";
    if (SceneObject* fill = Node("bossHealth/BarFill")) fill->transform().SetLocalScale({bossHealthAsPercentage, 1.0f, 1.0f});
}

// Chooses between three states: in a vehicle, beside one, or neither. Each sets the enter and exit
// buttons and their hints, so no part is left over from the state before.
void GamePanel::UpdateVehicle() {
    Ravozi* hero = Hero();
    if (!hero) return;
    inVehicle = hero->vehicleData.isInVehicle;
    inVehicleRange = hero->vehicleData.canEnterVehicle;
    if (inVehicle) {
        inVehicleName = hero->vehicleData.name;
        Show("vehicleExit", true);
        // The hint stays with the button until the stored "YinDao2" is something other than 0.
        Show("yinDao2", Preference("YinDao2") == 0);
        Show("vehicleEnter", false);
        Show("yinDao1", false);
    } else if (inVehicleRange) {
        Show("vehicleExit", false);
        Show("yinDao2", false);
        Show("vehicleEnter", true);
        Show("yinDao1", Preference("YinDao1") == 0);
    } else {
        for (const char* name : {"vehicleExit", "vehicleEnter", "yinDao1", "yinDao2"}) Show(name, false);
    }
    Show("health", !inVehicle);
    Show("weapon", !inVehicle);
    Show("gadgets", !inVehicle);
    // The name test guards against a kind that has no display; the ammo test leaves the group
    // hidden when UpdateExplosive has put up the shop button.
    const bool haveExplosive = hero->explosive && ExplosiveName(*hero) != "None" &&
                               (hero->explosive->explosiveData.unlimitedAmmo || hero->explosive->explosiveData.ammo != 0);
    Show("explosive", !inVehicle && haveExplosive);
    if (!GameData::mobile) return;
    const GamePanelButtons buttons = GamePanelButtons::ForVehicle(inVehicle, inVehicleName);
    auto apply = [this](const char* name, GamePanelButtons::Change change) {
        // Keep leaves the button as it is, so a vehicle overrides only the buttons it has a say
        // in.
        if (change != GamePanelButtons::Change::Keep) Show(name, change == GamePanelButtons::Change::Show);
    };
    apply("PrimaryFireButton", buttons.primaryFire);
    apply("SecondaryFireButton", buttons.secondaryFire);
    apply("CrouchButton", buttons.crouch);
    apply("JumpButton", buttons.jump);
    apply("DriftButton", buttons.drift);
    apply("AddSpeedButton", buttons.addSpeed);
}

void GamePanel::UpdateMessage() {
    Text* text = TextAt("message/Text");
    if (!text) return;
    // Clears the line on foot; in a vehicle without a help text VehicleHelpText gives an empty
    // string as well.
    text->text = inVehicle ? VehicleHelpText(inVehicleName) : "";
}

void GamePanel::ShowIndicators() {
    auto setText = [this](std::string_view path, const std::string& value) {
        if (Text* text = TextAt(path)) text->text = value;
    };
    Show("killStreak", killStreakShown);
    setText("killStreak/Text", killStreakShown ? killStreakText : "");
    setText("health/Text", healthText);
    if (SceneObject* bar = Node("health/BarFill")) {
        // Only x follows the health; y and z keep the scale that the layout gave the bar.
        Vector3 scale = bar->transform().localScale();
        scale.x = healthAsPercentage;
        bar->transform().SetLocalScale(scale);
    }
    setText("score/ScoreValue", std::to_string(MissionManager::missionData.score));
    setText("cash/CashValue", GenericFunctionsScript::AddSeparatorInInt(GameData::cash, ","));
    setText("target/TargetValue", TargetText(MissionManager::missionData.targetsLeft));
    // The cast drops the fraction, so the clock changes on whole seconds.
    setText("time/Value", GenericFunctionsScript::ConvertTimeToStringMSS(static_cast<int>(MissionManager::missionData.time)));
}

// --- joysticks and scope ----------------------------------------------------------------------------

void GamePanel::UpdateJoystickSet(JoystickSets aSet) {
    // Normal is the one case that shows sticks; the others hide one and leave the other alone.
    // Going from a turret to a car therefore needs Normal in between to get the left stick back.
    switch (aSet) {
        case JoystickSets::Car:
        case JoystickSets::Plane: SetJoystick(Joysticks::Right, false); break;
        case JoystickSets::Turret:
            SetJoystick(Joysticks::Left, false);
            SetJoystickLayout(JoystickLayout::Flipped);
            break;
        case JoystickSets::Normal:
            SetJoystick(Joysticks::Left, true);
            SetJoystick(Joysticks::Right, true);
            SetJoystickLayout(JoystickLayout::Normal);
            break;
    }
}

void GamePanel::SetJoystick(Joysticks aJoystick, bool aState) {
    Show(aJoystick == Joysticks::Left ? "joystickLeft" : "joystickRight", aState);
}

void GamePanel::SetJoystickLayout(JoystickLayout) {
    // Both layouts re-centre the left stick: a finger held over the switch must not steer on.
    SceneObject* left = Node("joystickLeft");
    if (!left) return;
    // Only a stick that is enabled is switched off and on; a disabled one must not be turned on by
    // a change of layout.
    if (auto* stick = left->GetComponent<VirtualJoystick>(); stick && stick->enabled()) {
        stick->SetEnabled(false);
        stick->SetEnabled(true);
    }
}

void GamePanel::ChangeAimOnOff() {
    // The flag, the overlay and the camera change together; UpdateAim resets the same three.
    isAim = !isAim;
    Show("aimPic", isAim);
    if (CameraScript* camera = CameraManager::activeCameraScript.get()) camera->OpenAim(isAim);
}

// Leaves the scope whatever its state: it sets everything to off and does not toggle.
void GamePanel::UpdateAim() {
    isAim = false;
    Show("aimPic", false);
    if (CameraScript* camera = CameraManager::activeCameraScript.get()) camera->OpenAim(false);
}

// --- messages -----------------------------------------------------------------------------------------

const GamePanelMessage* GamePanel::currentMessage() const {
    // Null when no message is current. The pointer leads into messages, which PickUp appends to,
    // so do not keep it across a PickUp.
    return currentIndex_ >= 0 ? &messages[static_cast<size_t>(currentIndex_)] : nullptr;
}

void GamePanel::PlaySound(const std::string& aName, int aLoop) {
    // aLoop is passed through to PlaySFX; the low-health alarm uses -1 and is later ended by
    // StopSound.
    if (AudioManager* audio = Audio())
        audio->PlaySFX(aName, 1.0f, aLoop);
    else
        Log::Warning(kLog, "No audio manager to play " + aName);
}

void GamePanel::StopSound(const std::string& aName) {
    if (AudioManager* audio = Audio()) audio->StopSFX(aName);
}

// Books one event by its name and then shows it. The entry is read first, so an unknown name
// changes nothing at all. Score, cash and medals are applied whether or not the message can be
// drawn. The name picks colours and effects below; a name with an entry but no branch still gets
// its text and sound.
void GamePanel::PickUp(const std::string& aName, int32_t aScore) {
    // Declared outside the try block because it is used after it.
    const Dictionary* entry = nullptr;
    try {
        entry = &PickUpEntry(aName);
    } catch (const ContentError& e) {
        // A message the content does not describe is not shown; the game goes on.
        Log::Error(kLog, e.what());
        return;
    }
    const int32_t value = entry->Get("value").i();
    GamePanelMessage m;
    m.name = aName;
    m.header = XLocalization::Get("PickUp" + aName + "HeaderText");
    m.description = XLocalization::Get("PickUp" + aName + "DescriptionText");
    m.sound = entry->Get("sound").s();
    MissionData& mission = MissionManager::missionData;
    // Earlier messages leave the screen, whether or not this one shows.
    for (SceneObject* old : world().FindAllWithTag(kMessageTag)) world().Destroy(old);
    // Reset together with the destroyed nodes, so currentMessage does not name a message that has
    // left the screen.
    currentIndex_ = -1;

    if (aName == "Score") {
        m.header = "";
        m.description = "+" + std::to_string(aScore);
        // The points come from aScore here, not from the content's value as in the other branches.
        mission.score += aScore;
        Pulse("score");
    } else if (OneOf(aName, {"HealthSmall", "HealthBig"})) {
        SetColours(m, kDarkRed, Color::black());
        Pulse("health");
    } else if (OneOf(aName, {"CashSmall", "CashMedium", "CashBig", "CashBriefcase"})) {
        SetColours(m, kGreen, Color::black());
        // The text multiplies for itself while AddCash gets the plain value and multiplies again
        // on its own. With value 500 and multiplier 2 the text says 1000 and the cash grows by
        // 1000; passing the product would pay 2000.
        m.description += " $ " + std::to_string(value * cashMultiplier);
        AddCash(value);
    } else if (aName == "Silver") {
        // The four treasures set just their colours here; the shared block further down adds text
        // and cash.
        SetColours(m, kGrey, Color::white());
    } else if (aName == "Gold") {
        SetColours(m, kGold, Color::white());
    } else if (aName == "Ruby") {
        SetColours(m, Color::red(), kDarkRed);
    } else if (aName == "Diamond") {
        SetColours(m, kBlue, Color::white());
    } else if (OneOf(aName, {"Weapon", "AK47", "Remington", "Rpg", "DesertEagle"})) {
        SetColours(m, kBlue, Color::white());
        Pulse("weapon/WeaponIcon");
        mission.score += value;
    } else if (aName == "Explosive") {
        SetColours(m, kDarkRed, Color::black());
        // Shown at once for the pulse. From the next refresh on UpdateVehicle decides about the
        // group.
        Show("explosive", true);
        Pulse("explosive");
        mission.score += value;
    } else if (OneOf(aName, {"Gadget", "Pigeon", "RapidFire", "TimeFreeze", "CashForKills", "Magnet"})) {
        SetColours(m, kOrange, kGold);
        mission.score += value;
    } else if (aName == "GadgetBonus") {
        SetColours(m, kOrange, kGold);
        m.description += " +" + std::to_string(value);
        mission.score += value;
        Pulse("score");
    } else if (aName == "HiddenPackage") {
        SetColours(m, kGold, kPurple);
        m.descriptionOutline = Color::black();
        // Kept in the live mission data; the mission card judges its goal by the stored record.
        mission.hiddenPackage = true;
        if (reportMedal) reportMedal(kMedalPostman, 1);
        else ReportMissing("reportMedal");
    } else if (aName == "ColdOne") {
        SetColours(m, kGreen, Color::white());
        if (reportMedal) reportMedal(kMedalTheProfessional, 1);
        else ReportMissing("reportMedal");
    } else if (aName == "Headshot") {
        SetColours(m, Color::black(), kDarkRed);
        m.descriptionOutline = Color::black();
        // Replaces the sound named in the content.
        m.sound = "Interface/PickUpHeadshot";
    } else if (aName == "OneKill") {
        // A single kill scores and sounds, but puts nothing on the screen.
        m.shown = false;
    } else if (aName == "DoubleKill") {
        SetColours(m, Color::white(), kGrey);
        // A named icon makes ShowMessage use its growing form with a picture; the other messages
        // keep the default icon and rise.
        m.icon = aName;
    } else if (aName == "TripleKill") {
        SetColours(m, kOrange, kDarkRed);
        m.icon = aName;
    } else if (aName == "MultiKill") {
        SetColours(m, kDarkRed, kPink);
        m.icon = aName;
    } else if (aName == "UltraKill") {
        SetColours(m, kPink, kPurple);
        m.icon = aName;
    } else if (aName == "GodLikeKill") {
        SetColours(m, kPurple, Color::black());
        m.icon = aName;
    }
    if (OneOf(aName, {"Silver", "Gold", "Ruby", "Diamond"})) {
        m.description += " $ " + std::to_string(value * cashMultiplier);
        AddCash(value);
    }
    // Only the streak names: "CashForKills" has already scored as a gadget and must not score twice.
    if (OneOf(aName, {"OneKill", "DoubleKill", "TripleKill", "MultiKill", "UltraKill", "GodLikeKill"})) {
        m.description += " +" + std::to_string(value);
        mission.score += value;
        Pulse("score");
    }
    // "None" in the content means a silent message.
    if (m.sound != "None") PlaySound(m.sound);
    // Kept even when it is not drawn; only a drawn message becomes the current one.
    messages.push_back(m);
    if (m.shown && pickUpsShown) {
        currentIndex_ = static_cast<int>(messages.size()) - 1;
        ShowMessage(m);
    }
}

void GamePanel::ShowMessage(const GamePanelMessage& m) {
    SceneObject* group = Node("pickUps");
    // With the group or one of its parents hidden nothing is built. The message then stays in the
    // list alone.
    if (!group || !group->activeInHierarchy()) return;
    SceneObject* shown = nullptr;
    try {
        shown = Loader::LoadTemplate(world(), messageTemplate, group);
    } catch (const ContentError& e) {
        Log::Error(kLog, e.what());
        return;
    }
    if (!shown) {
        Log::Error(kLog, "No message template " + messageTemplate);
        return;
    }
    // The tag is how the next PickUp finds this node and removes it, so one message is up at a
    // time.
    shown->SetTag(kMessageTag);
    // Up is negative on the canvas, whose y runs down the screen.
    auto place = [shown](float up) {
        // Both positions are written: the plain one and, for a node with a RectTransform, the
        // anchored one with the opposite sign.
        shown->transform().SetLocalPosition({0.0f, up, 0.0f});
        if (auto* rect = shown->GetComponent<RectTransform>()) rect->anchoredPosition = {0.0f, -up};
    };
    place(64.0f);
    shown->transform().SetLocalScale(Vector3::one());
    // Finds a tween by its type name, since the template carries several kinds. Null when it has
    // none of that kind, so each use tests it.
    auto tween = [shown](const char* kind) -> XTweener* {
        for (XTweener* t : shown->GetComponents<XTweener>())
            if (std::string_view(t->typeName()) == kind) return t;
        return nullptr;
    };
    Transform* icon = shown->transform().Find("Icon");
    if (m.icon != "None" && icon) {
        icon->gameObject()->SetActive(true);
        if (auto* image = icon->gameObject()->GetComponent<Image>()) {
            image->SetSprite(kInterfaceSheet, m.icon);
            if (UISystem* ui = world().GetSystem<UISystem>()) image->SetNativeSize(*ui);
        }
        // An icon message sits twice as high, 128 instead of 64, and starts at a thousandth of its
        // size. The scale tween grows it, and the position tween is switched off so that it does
        // not move the message.
        place(128.0f);
        shown->transform().SetLocalScale(Vector3::one() * 0.001f);
        if (XTweener* position = tween("XTweenPosition")) position->SetEnabled(false);
        if (XTweener* scale = tween("XTweenScale")) Restart(*scale);
        for (XTweener* spin : icon->gameObject()->GetComponents<XTweener>())
            if (std::string_view(spin->typeName()) == "XTweenRotation") Restart(*spin);
    } else {
        if (icon) icon->gameObject()->SetActive(false);
        // Without an icon the message rises instead of growing.
        if (XTweener* scale = tween("XTweenScale")) scale->SetEnabled(false);
    }
    // Fills one text part. "None" hides the part, whereas an empty string leaves it active and
    // blank, as for the header of "Score". An outline whose colour is fully transparent is
    // switched off.
    auto fill = [shown](const char* part, const std::string& text, Color colour, Color outline) {
        Transform* t = shown->transform().Find(part);
        if (!t) return;
        const bool visible = text != "None";
        t->gameObject()->SetActive(visible);
        if (Text* label = t->gameObject()->GetComponent<Text>(); label && visible) {
            label->text = text;
            label->color = colour;
            label->outline = outline.a > 0.0f;
            label->outlineColor = outline;
        }
    };
    fill("Header", m.header, m.headerColor, m.headerOutline);
    fill("Description", m.description, m.descriptionColor, m.descriptionOutline);
}

// --- kill streak, health, hit flash --------------------------------------------------------------------

void GamePanel::AddKillStreakKill() {
    // killStreakAmount counts the present streak and goes back to 0 when UpdateKillStreak pays it;
    // killAmount is not reset there. Three kills in bullet time and one after it show "x4".
    ++killStreakAmount;
    ++killAmount;
    // Kills in bullet time only grow the count; the next kill outside shows it.
    if (Ravozi* hero = Hero(); hero && hero->isInBulletTime) return;
    killStreakShown = true;
    killStreakText = "x" + std::to_string(killStreakAmount);
    Show("killStreak", true);
    if (Text* text = TextAt("killStreak/Text")) text->text = killStreakText;
    Pulse("killStreak");
    Pulse("killStreak/Text");
    // Each kill that is shown restarts the full time, so a streak lasts as long as the gaps stay
    // shorter than this.
    killStreakTimer = kKillStreakSeconds;
}

void GamePanel::UpdateKillStreak(float aDeltaTime) {
    // While time is left the streak stays open. The payment below comes on the first refresh after
    // the timer has reached zero.
    if (killStreakTimer > 0.0f) {
        killStreakTimer -= aDeltaTime;
        return;
    }
    if (!killStreakShown) return;
    if (killStreakAmount == 1) PickUp("OneKill");
    if (killStreakAmount == 2) PickUp("DoubleKill");
    if (killStreakAmount == 3) PickUp("TripleKill");
    // From here the steps add up: 12 kills pay MultiKill and UltraKill, 25 pay GodLikeKill as
    // well. Every call books its own score and removes the message before it, so the highest one
    // remains on the screen.
    if (killStreakAmount > 3) PickUp("MultiKill");
    if (killStreakAmount > 9) PickUp("UltraKill");
    if (killStreakAmount > 24) PickUp("GodLikeKill");
    // Cleared after the payments, which read it, and together with the shown flag, so a streak is
    // paid once.
    killStreakAmount = 0;
    killStreakShown = false;
    Show("killStreak", false);
}

void GamePanel::UpdateHealth(float aHealth, bool aDead) {
    const float health = aDead ? 0.0f : aHealth;
    // Health is on a scale of 100: 45.7 gives 0.457 for the bar and "45%" as text.
    healthAsPercentage = health * 0.01f;
    healthText = std::to_string(static_cast<int32_t>(health)) + "%";
    SceneObject* bar = Node("health/BarFill");
    XTweenColor* flash = bar ? bar->GetComponent<XTweenColor>() : nullptr;
    // healthWarning lets both branches run once per crossing and not every frame. Exactly
    // kLowHealth matches neither, so the present state stays.
    if (healthAsPercentage < kLowHealth && !healthWarning) {
        healthWarning = true;
        ActivateHit(-1);
        PlaySound("Interface/LowHealth", -1);
        if (flash) {
            flash->from = Color::red();
            // Looped while health is low; the recovery branch sets it back to a single run.
            flash->playStyle = static_cast<int>(XTweenerStyle::Loop);
            Restart(*flash);
        }
    } else if (healthAsPercentage > kLowHealth && healthWarning) {
        healthWarning = false;
        ActivateHit(0);
        StopSound("LowHealth");
        if (flash) {
            flash->playStyle = static_cast<int>(XTweenerStyle::Once);
            flash->from = Color::white();
            // A tween stopped midway leaves its colour in between, so the image is set to the end
            // colour by hand.
            flash->SetEnabled(false);
            if (auto* image = bar->GetComponent<Image>()) image->color = flash->to;
        }
    }
}

// Controls the red frame: 0 stops it, a positive amount flashes once, and -1 loops until a 0
// comes. During the loop a hit plays its sound but leaves the pictures alone; outside it a new hit
// replaces the flash that is running.
void GamePanel::ActivateHit(int32_t anAmount) {
    hitAmount = anAmount;
    if (anAmount == 0 || !hitLooping) {
        StopSequence(hitSequence_);
        hitSequence_ = {};
        Show("hit/HitImage", false);
        // Cleared here so that the test below lets a new flash begin.
        hitLooping = false;
        hitTimes = 0;
    }
    if (anAmount > 0) PlaySound("Interface/Hit");
    if (anAmount != 0 && !hitLooping) {
        hitLooping = anAmount == -1;
        // One pass of the loop is three pictures and a pause, 4 x 0.25 = 1 second, so 9999 passes
        // outlast two and a half hours.
        hitTimes = hitLooping ? 9999 : 1;
        hitSequence_ = StartSequence(HitSequence(hitLooping ? 3 : anAmount));
    }
}

Sequence GamePanel::HitSequence(int32_t anAmount) {
    // Stronger hits start from a fainter frame: amount 3 shows Hit1..Hit3, amount 1 only Hit3.
    const int first = 4 - std::clamp(anAmount, 1, 3);
    for (int pass = 0; pass < hitTimes; ++pass) {
        Show("hit/HitImage", true);
        // Looked up again on every pass, so the sequence does not rely on a pointer from an
        // earlier one.
        Image* image = ImageAt("hit/HitImage");
        for (int k = first; k <= 3; ++k) {
            if (image) image->SetSprite(kInterfaceSheet, "Hit" + std::to_string(k));
            co_await Seconds(0.25f);
        }
        Show("hit/HitImage", false);
        co_await Seconds(0.25f);
    }
    Log::Info(kLog, "HitSequence ended!");
}

// --- revival ----------------------------------------------------------------------------------------

void GamePanel::ShowRevivalPlane(std::function<void()> aCallBack) {
    revivalCallBack = std::move(aCallBack);
    revivalShown = true;
    fillAmount = 1.0f;
    // A new number for a new offer: a late answer to an earlier video carries the old number and
    // is ignored.
    ++revivalRequest_;
    Show("revivalPlane", true);
    if (Image* fill = ImageAt("revivalPlane/fillAmountImage")) fill->fillAmount = fillAmount;
    // On the desktop the pointer is locked for looking round: free it, or the offer cannot be clicked.
    if (!CursorManager::Shown(world())) {
        // Remembered in revivalFreedPointer_, so CloseRevival hides the pointer again only when
        // this offer freed it.
        CursorManager::SetCursor(world(), true);
        revivalFreedPointer_ = true;
    }
}

void GamePanel::UpdateRevival(float aDeltaTime) {
    if (!revivalShown) return;
    // Follows elapsed time: a slow frame must not stretch the offer.
    fillAmount -= aDeltaTime / waitForRevivalTime;
    if (Image* fill = ImageAt("revivalPlane/fillAmountImage")) fill->fillAmount = std::max(fillAmount, 0.0f);
    if (fillAmount > 0.0f) return;
    // Closed before the kill, so the offer is off and the pointer restored by the time the hero
    // dies, and the countdown cannot fire a second time.
    CloseRevival();
    KillHero();
}

// Takes the offer. Closing it first stops the countdown, which would otherwise run out and kill
// the hero while the video plays. From then on the answer alone decides between the callback and
// the kill.
void GamePanel::OnClickShowRevivalVideo() {
    if (!revivalShown) return;
    CloseRevival();
    const int request = revivalRequest_;
    // A handle and not a plain pointer: the panel may be gone when the video reports back, and
    // get() then gives null.
    Ref<GamePanel> self(this);
    auto answer = [self, request](bool watched) {
        GamePanel* panel = self.get();
        // Only the first answer to the offer still open counts.
        if (!panel || panel->revivalRequest_ != request) return;
        ++panel->revivalRequest_;
        // Moved out and cleared before the call, because the callback may lead to a new offer,
        // which stores a callback of its own in the same member.
        std::function<void()> callBack = std::move(panel->revivalCallBack);
        panel->revivalCallBack = nullptr;
        if (watched && callBack)
            callBack();
        else
            KillHero();
    };
    if (adverts)
        adverts->ShowRewardedVideo(answer);
    else
        answer(false);
}

// Ends the display only. It keeps revivalCallBack for the video's answer and leaves the hero's
// fate to the caller.
void GamePanel::CloseRevival() {
    revivalShown = false;
    fillAmount = 0.0f;
    Show("revivalPlane", false);
    if (revivalFreedPointer_) {
        revivalFreedPointer_ = false;
        CursorManager::SetCursor(world(), false);
    }
}

void GamePanel::KillHero() {
    Ravozi* hero = Hero();
    // A hero waiting on the offer is already marked dead, but not yet killed.
    const bool killable = hero && (!hero->characterData.playerDead || hero->awaitingRevival);
    // Needs a live mission or a battle, so a late countdown or video answer does nothing once both
    // are over.
    if (killable && (MissionManager::missionHolder.alive() || BattleMode::Active())) hero->Kill();
}

// --- mission card -----------------------------------------------------------------------------------

std::vector<GamePanelGoal> GamePanel::ProgressGoals() {
    // Two sources: the stored record says what was reached before, the live data gives the targets
    // of the mission about to start.
    const MissionData* stored = MissionManager::GetMissionByID(GameData::mission);
    const MissionData& live = MissionManager::missionData;
    // A goal counts only for a completed mission. Without this a record that was never played
    // could pass the time test, for instance with a total of 0.
    const bool completed = stored && stored->completed;
    GamePanelGoal time{"TargetTime", "", completed && stored->totalTime <= stored->targetTime};
    time.text = time.achieved ? XLocalization::Get("BeatTimeSuccesText")
                              : XLocalization::Get("BeatTimeText") + " " +
                                    GenericFunctionsScript::ConvertTimeToStringMSS(live.targetTime);
    GamePanelGoal score{"TargetScore", "", completed && stored->totalScore >= stored->targetScore};
    score.text = score.achieved ? XLocalization::Get("BeatScoreSuccesText")
                                : XLocalization::Get("BeatScoreText") + " " + std::to_string(live.targetScore);
    GamePanelGoal package{"HiddenPackage", "", completed && stored->hiddenPackage};
    package.text = XLocalization::Get(package.achieved ? "FindPackageSuccesText" : "FindPackageText");
    return {time, score, package};
}

void GamePanel::CheckProgress(SceneObject& aProgress) {
    for (const GamePanelGoal& goal : ProgressGoals()) {
        Transform* row = aProgress.transform().Find(goal.name);
        // A missing row is logged and skipped, and the other goals are still filled in.
        if (!row) {
            Log::Error(kLog, "The progress group has no \"" + goal.name + "\"");
            continue;
        }
        if (Transform* t = row->Find("Text"))
            if (Text* text = t->gameObject()->GetComponent<Text>()) {
                text->text = goal.text;
                text->color = goal.achieved ? Color::white() : kGrey;
            }
        // Icon and circle are opposites: the icon marks a goal reached, the circle one still open.
        if (Transform* icon = row->Find("Icon")) icon->gameObject()->SetActive(goal.achieved);
        if (Transform* circle = row->Find("Circle")) circle->gameObject()->SetActive(!goal.achieved);
    }
}

std::string GamePanel::VehicleHelpText(const std::string& aVehicle) {
    if (!OneOf(aVehicle, {"F22", "Turret", "Tank", "Helicopter", "MammothTank", "MissileTurret", "Apache"})) return "";
    auto localized = [](const std::string& key) {
        std::string text = XLocalization::Get(key);
        // A key that comes back unchanged counts as having no translation, so the player sees an
        // empty line and not the key.
        return text == key ? std::string() : text;
    };
    return localized(aVehicle + "HeaderText") + "\n" + localized(aVehicle + "DescriptionText");
}

std::string GamePanel::WeaponPictureName(const std::string& aWeapon) {
    static const std::vector<std::pair<std::string, std::string>> pictures = {
        {"Magnum", "SPICON12"}, {"Remington", "SPICON13"}, {"AK47", "SPICON14"},
        {"Rpg", "SPICON15"},    {"UZI", "SPICON16"},       {"SVD", "SPICON17"},
        {"G36", "SPICON18"},    {"PKM", "SPICON19"},       {"SSG3000", "SPICON20"},
    };
    for (const auto& [weapon, picture] : pictures)
        if (weapon == aWeapon) return picture;
    // The picture for a name outside the table, for example "DesertEagle".
    return "3";
}

std::string GamePanel::CrosshairBaseName(const std::string& aWeapon, bool anInVehicle, const std::string& aVehicle) {
    // In a vehicle the hand weapon is ignored: a listed vehicle gets the "MiniGun" crosshair,
    // another one none. The empty result makes UpdateWeapon hide the crosshair and rules out
    // auto-fire.
    if (anInVehicle)
        return OneOf(aVehicle, {"F22", "Turret", "Tank", "Helicopter", "MammothTank", "MissileTurret", "Apache"})
                   ? "MiniGun"
                   : "";
    if (OneOf(aWeapon, {"DesertEagle", "Magnum"})) return "Default";
    if (OneOf(aWeapon, {"SSG3000", "SVD"})) return "Sniper";
    if (OneOf(aWeapon, {"AK47", "G36", "UZI"})) return "SubMachineGun";
    if (aWeapon == "PKM") return "MiniGun";
    if (aWeapon == "Remington") return "Shotgun";
    if (aWeapon == "Rpg") return "RocketLauncher";
    return "";
}

bool GamePanel::ScopeButtonShown(const std::string& aWeapon, bool anInVehicle) {
    return aWeapon == "SVD" || (aWeapon == "SSG3000" && !anInVehicle);
}

// --- cash and medical kit ---------------------------------------------------------------------------

void GamePanel::AddCash(int32_t anAmount) {
    // The multiplier is applied here, so callers pass the plain amount.
    GameData::cash += anAmount * cashMultiplier;
    Pulse("cash");
    // The medal is told the total cash held, not the amount just added.
    if (reportMedal)
        reportMedal(kMedalMoneyman, GameData::cash);
    else
        ReportMissing("reportMedal");
}

// Fills the hero's health up and shows the effect. The number of kits is not changed here; the
// pick-up at the end gives the message and the pulse, not the health.
void GamePanel::AddMedicalHealth() {
    Ravozi* hero = Hero();
    // A kit is never spent on a dead hero.
    if (!hero || hero->characterData.playerDead) return;
    hero->characterData.health = hero->characterData.maxHealth;
    ShowHealEffect();
    PickUp("HealthBig");
}

void GamePanel::ShowHealEffect() {
    // A second heal within the second drops the earlier switch-off, which would otherwise cut the
    // new effect short.
    CancelInvoke("CloseHealEffect");
    Show("hpEffectList", true);
    // Played once: looping it here would keep the alarm going for the rest of the level, since only
    // the recovery from low health stops it.
    PlaySound("Interface/LowHealth");
    if (SceneObject* effects = Node("hpEffectList"))
        for (Transform* child : effects->transform().children()) {
            std::vector<XTweener*> tweens = child->gameObject()->GetComponents<XTweener>();
            // Only the first two tweens of a child are replayed; further ones are left as they
            // are.
            for (size_t i = 0; i < tweens.size() && i < 2; ++i) {
                tweens[i]->ResetToBegin();
                tweens[i]->Play();
            }
        }
    Invoke("CloseHealEffect", 1.0f, [this] { Show("hpEffectList", false); });
}

}  // namespace rv
