#include "ui/GamePanel.h"

#include <algorithm>
#include <cmath>

#include "characters/GameLayers.h"
#include "characters/Ravozi.h"
#include "combat/Weapon.h"
#include "combat/WeaponManager.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/GenericFunctionsScript.h"
#include "core/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "ui/XLocalization.h"

namespace rv {

RV_REGISTER_COMPONENT(GamePanel);

namespace {

Ravozi* Hero() { return dynamic_cast<Ravozi*>(Scripts::hammer.get()); }

AudioManager* Audio() { return dynamic_cast<AudioManager*>(Scripts::audioManager.get()); }

// The "PickUps" entry of a message; a missing entry or field is a content error naming the key.
const Dictionary& PickUpEntry(const std::string& aName) {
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

}  // namespace

void GamePanel::DescribeFields(FieldTable& f) {
    f.Add("cashMultiplier", &GamePanel::cashMultiplier);
}

void GamePanel::Awake() {
    const auto& bought = GameData::boughtShopItems;
    cashMultiplier = std::find(bought.begin(), bought.end(), "ShopItem9") != bought.end() ? 2 : 1;
}

void GamePanel::Update() {
    // The offer runs while the hero lies dying, whatever the mission state.
    UpdateRevival(time().deltaTime());
    if (gamePanelSequenceInProgress || !MissionManager::missionInProgress) return;
    UpdateKillStreak(time().deltaTime());
    if (Ravozi* hero = Hero()) UpdateHealth(hero->characterData.health, hero->characterData.playerDead);
    UpdateWeapon();
    ShowIndicators();
}

void GamePanel::GamePanelObjectsSetActive(bool aState) {
    auto set = [this](std::string_view name, bool state) {
        if (Transform* t = transform().Find(name)) t->gameObject()->SetActive(state);
    };
    for (const char* name : {"weapon", "crosshair", "gadgets", "pickUps", "score", "cash", "message", "target",
                             "targetEffect", "time", "health", "hit", "minimap"})
        set(name, aState);
    pickUpsShown = aState;
    if (!GameData::mobile) return;
    set("mobileButtons", true);
    set("joystickLeft", aState);
    set("joystickRight", aState);
    for (const char* name : {"jumpButton", "crouchButton", "pauseButton"}) set(name, true);
}

void GamePanel::UpdateWeapon() {
    Ravozi* hero = Hero();
    if (!hero) return;
    currentWeapon = WeaponManager::Name(hero->currentWeapon);
    if (currentWeapon != oldWeapon) {
        oldWeapon = currentWeapon;
        ++weaponChanges;
    }
    weaponIconName = WeaponPictureName(currentWeapon);
    const bool inVehicle = hero->vehicleData.isInVehicle;
    const std::string base = CrosshairBaseName(currentWeapon, inVehicle, hero->vehicleData.name);
    SceneObject* under = GameData::currentObjectUnderMouse.get();
    const bool onTarget = under && under->layer() == GameLayers::Enemies;
    crosshairName = base.empty() ? "" : base + (onTarget ? "On" : "Off");
    if (Transform* crosshair = transform().Find("crosshair")) crosshair->gameObject()->SetActive(!base.empty());
    Weapon* weapon = hero->weapon();
    const bool unlimited = weapon && weapon->unlimitedAmmo;
    if (Transform* infinity = transform().Find("weapon/InfinityIcon")) infinity->gameObject()->SetActive(unlimited);
    if (Transform* t = transform().Find("weapon/WeaponAmmo"))
        if (Text* ammo = t->gameObject()->GetComponent<Text>())
            ammo->text = unlimited || !weapon ? "" : std::to_string(weapon->ammo);
}

void GamePanel::ShowIndicators() {
    auto setText = [this](std::string_view path, const std::string& value) {
        if (Transform* t = transform().Find(path))
            if (Text* text = t->gameObject()->GetComponent<Text>()) text->text = value;
    };
    if (Transform* streak = transform().Find("killStreak")) streak->gameObject()->SetActive(killStreakShown);
    setText("killStreak/Text", killStreakShown ? killStreakText : "");
    setText("health/Text", healthText);
    if (Transform* bar = transform().Find("health/BarFill")) {
        Vector3 scale = bar->localScale();
        scale.x = healthAsPercentage;
        bar->SetLocalScale(scale);
    }
    setText("score/ScoreValue", std::to_string(MissionManager::missionData.score));
    setText("cash/CashValue", GenericFunctionsScript::AddSeparatorInInt(GameData::cash, ","));
    setText("target/TargetValue", TargetText(MissionManager::missionData.targetsLeft));
    setText("time/Value", GenericFunctionsScript::ConvertTimeToStringMSS(static_cast<int>(MissionManager::missionData.time)));
}

const GamePanelMessage* GamePanel::currentMessage() const {
    return currentIndex_ >= 0 ? &messages[static_cast<size_t>(currentIndex_)] : nullptr;
}

void GamePanel::PlaySound(const std::string& aName, int aLoop) {
    if (AudioManager* audio = Audio())
        audio->PlaySFX(aName, 1.0f, aLoop);
    else
        Log::Warning("GamePanel", "No audio manager to play " + aName);
}

void GamePanel::StopSound(const std::string& aName) {
    if (AudioManager* audio = Audio()) audio->StopSFX(aName);
}

void GamePanel::PickUp(const std::string& aName, int32_t aScore) {
    const Dictionary* entry = nullptr;
    try {
        entry = &PickUpEntry(aName);
    } catch (const ContentError& e) {
        // A message the content does not describe is not shown; the game goes on.
        Log::Error("GamePanel", e.what());
        return;
    }
    const int32_t value = entry->Get("value").i();
    GamePanelMessage m;
    m.name = aName;
    m.header = XLocalization::Get("PickUp" + aName + "HeaderText");
    m.description = XLocalization::Get("PickUp" + aName + "DescriptionText");
    m.sound = entry->Get("sound").s();
    MissionData& mission = MissionManager::missionData;

    if (aName == "Score") {
        m.header = "";
        m.description = "+" + std::to_string(aScore);
        mission.score += aScore;
    } else if (OneOf(aName, {"HealthSmall", "HealthBig"})) {
        SetColours(m, kDarkRed, Color::black());
    } else if (OneOf(aName, {"CashSmall", "CashMedium", "CashBig", "CashBriefcase"})) {
        SetColours(m, kGreen, Color::black());
        m.description += " $ " + std::to_string(value * cashMultiplier);
        AddCash(value);
    } else if (aName == "Silver") {
        SetColours(m, kGrey, Color::white());
    } else if (aName == "Gold") {
        SetColours(m, kGold, Color::white());
    } else if (aName == "Ruby") {
        SetColours(m, Color::red(), kDarkRed);
    } else if (aName == "Diamond") {
        SetColours(m, kBlue, Color::white());
    } else if (OneOf(aName, {"Weapon", "AK47", "Remington", "Rpg", "DesertEagle"})) {
        SetColours(m, kBlue, Color::white());
        mission.score += value;
    } else if (aName == "Explosive") {
        SetColours(m, kDarkRed, Color::black());
        mission.score += value;
    } else if (OneOf(aName, {"Gadget", "Pigeon", "RapidFire", "TimeFreeze", "CashForKills", "Magnet"})) {
        SetColours(m, kOrange, kGold);
        mission.score += value;
    } else if (aName == "GadgetBonus") {
        SetColours(m, kOrange, kGold);
        m.description += " +" + std::to_string(value);
        mission.score += value;
    } else if (aName == "HiddenPackage") {
        SetColours(m, kGold, kPurple);
        m.descriptionOutline = Color::black();
        mission.hiddenPackage = true;
    } else if (aName == "ColdOne") {
        SetColours(m, kGreen, Color::white());
    } else if (aName == "Headshot") {
        SetColours(m, Color::black(), kDarkRed);
        m.descriptionOutline = Color::black();
        m.sound = "Interface/PickUpHeadshot";
    } else if (aName == "OneKill") {
        m.shown = false;
    } else if (aName == "DoubleKill") {
        SetColours(m, Color::white(), kGrey);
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
    }
    if (m.sound != "None") PlaySound(m.sound);
    messages.push_back(m);
    // A new message replaces the one on screen; "OneKill" leaves the screen as it was.
    if (m.shown && pickUpsShown) currentIndex_ = static_cast<int>(messages.size()) - 1;
}

void GamePanel::AddKillStreakKill() {
    ++killStreakAmount;
    ++killAmount;
    // Kills in bullet time only grow the count; the next kill outside shows it.
    if (Ravozi* hero = Hero(); hero && hero->isInBulletTime) return;
    killStreakShown = true;
    killStreakText = "x" + std::to_string(killStreakAmount);
    killStreakTimer = kKillStreakSeconds;
}

void GamePanel::UpdateKillStreak(float aDeltaTime) {
    if (killStreakTimer > 0.0f) {
        killStreakTimer -= aDeltaTime;
        return;
    }
    if (!killStreakShown) return;
    if (killStreakAmount == 1) PickUp("OneKill");
    if (killStreakAmount == 2) PickUp("DoubleKill");
    if (killStreakAmount == 3) PickUp("TripleKill");
    if (killStreakAmount > 3) PickUp("MultiKill");
    if (killStreakAmount > 9) PickUp("UltraKill");
    if (killStreakAmount > 24) PickUp("GodLikeKill");
    killStreakAmount = 0;
    killStreakShown = false;
}

void GamePanel::UpdateHealth(float aHealth, bool aDead) {
    const float health = aDead ? 0.0f : aHealth;
    healthAsPercentage = health * 0.01f;
    healthText = std::to_string(static_cast<int32_t>(health)) + "%";
    if (healthAsPercentage < kLowHealth && !healthWarning) {
        healthWarning = true;
        ActivateHit(-1);
        PlaySound("Interface/LowHealth", -1);
    } else if (healthAsPercentage > kLowHealth && healthWarning) {
        healthWarning = false;
        ActivateHit(0);
        StopSound("LowHealth");
    }
}

void GamePanel::ActivateHit(int32_t anAmount) {
    hitAmount = anAmount;
    if (anAmount == 0 || !hitLooping) {
        hitLooping = false;
        hitTimes = 0;
    }
    if (anAmount > 0) PlaySound("Interface/Hit");
    if (anAmount != 0 && !hitLooping) {
        hitLooping = anAmount == -1;
        hitTimes = hitLooping ? 9999 : 1;
    }
}

void GamePanel::ShowRevivalPlane(std::function<void()> aCallBack) {
    revivalCallBack = std::move(aCallBack);
    revivalShown = true;
    fillAmount = 1.0f;
    ++revivalRequest_;
}

void GamePanel::UpdateRevival(float aDeltaTime) {
    if (!revivalShown) return;
    // Follows elapsed time: a slow frame must not stretch the offer.
    fillAmount -= aDeltaTime / waitForRevivalTime;
    if (fillAmount > 0.0f) return;
    CloseRevival();
    KillHero();
}

void GamePanel::OnClickShowRevivalVideo() {
    if (!revivalShown) return;
    CloseRevival();
    const int request = revivalRequest_;
    Ref<GamePanel> self(this);
    auto answer = [self, request](bool watched) {
        GamePanel* panel = self.get();
        // Only the first answer to the offer still open counts.
        if (!panel || panel->revivalRequest_ != request) return;
        ++panel->revivalRequest_;
        std::function<void()> callBack = std::move(panel->revivalCallBack);
        panel->revivalCallBack = nullptr;
        if (watched && callBack)
            callBack();
        else
            KillHero();
    };
    if (requestRewardedVideo)
        requestRewardedVideo(answer);
    else
        answer(false);
}

void GamePanel::CloseRevival() {
    revivalShown = false;
    fillAmount = 0.0f;
}

void GamePanel::KillHero() {
    Ravozi* hero = Hero();
    if (hero && !hero->characterData.playerDead && MissionManager::missionHolder.alive()) hero->Kill();
}

std::vector<GamePanelGoal> GamePanel::ProgressGoals() {
    const MissionData* stored = MissionManager::GetMissionByID(GameData::mission);
    const MissionData& live = MissionManager::missionData;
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
        if (!row) {
            Log::Error("GamePanel", "The progress group has no \"" + goal.name + "\"");
            continue;
        }
        if (Transform* t = row->Find("Text"))
            if (Text* text = t->gameObject()->GetComponent<Text>()) {
                text->text = goal.text;
                text->color = goal.achieved ? Color::white() : kGrey;
            }
        if (Transform* icon = row->Find("Icon")) icon->gameObject()->SetActive(goal.achieved);
        if (Transform* circle = row->Find("Circle")) circle->gameObject()->SetActive(!goal.achieved);
    }
}

std::string GamePanel::VehicleHelpText(const std::string& aVehicle) {
    if (!OneOf(aVehicle, {"F22", "Turret", "Tank", "Helicopter", "MammothTank", "MissileTurret", "Apache"})) return "";
    auto localized = [](const std::string& key) {
        std::string text = XLocalization::Get(key);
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
    return "3";
}

std::string GamePanel::CrosshairBaseName(const std::string& aWeapon, bool anInVehicle, const std::string& aVehicle) {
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

void GamePanel::AddCash(int32_t anAmount) { GameData::cash += anAmount * cashMultiplier; }

void GamePanel::AddMedicalHealth() {
    Ravozi* hero = Hero();
    // A kit is never spent on a dead hero.
    if (!hero || hero->characterData.playerDead) return;
    hero->characterData.health = hero->characterData.maxHealth;
    // Played once: looping it here would keep the alarm going for the rest of the level, since only
    // the recovery from low health stops it.
    PlaySound("Interface/LowHealth");
    PickUp("HealthBig");
}

}  // namespace rv
