/*
 * Runs the main menu from its opening to its buttons. Enabling makes the hero preview, refreshes
 * the card and starts listening for card changes; Start then hides the children and picks the long
 * or the short opening by GameData::skipMenuPanelSequence. The long one is a timed sequence that
 * can finish, be skipped or be cut off by disabling, and all three ways set that flag and lower
 * revealing_. While revealing_ is up, Update leaves the video button alone and a skip is accepted.
 * Both openings reach the finished menu through ShowMenu.
 */
#include "ui/MenuPanel.h"

#include "core/InterfaceLinks.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "core/Data.h"
#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "core/GameData.h"
#include "core/Scripts.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "core/ArchiveData.h"
#include "platform/time/WallClock.h"
#include "ui/DailyRewardSystem.h"
#include "ui/InterfaceFlow.h"
#include "ui/LuckDrawPlane.h"
#include "ui/MenuChangePlayer.h"
#include "ui/MenuLinks.h"
#include "ui/MenuServices.h"
#include "ui/PanelTools.h"
#include "ui/ResourceManager.h"

namespace rv {

RV_COMPONENT_KIND(MenuPanel);

namespace {
constexpr const char* kLog = "MenuPanel";
// The options button is the interface's option row ("OptionsPanel"), shown beside these.
constexpr const char* kMenuParts[] = {"PlayButton", "LeftContainer", "RightContainer", "RanksButton",
                                      "AchievementsButton", "SelfData", "Title"};
}  // namespace

void MenuPanel::DescribeFields(FieldTable& f) { f.Add("previewTemplate", &MenuPanel::previewTemplate); }

bool MenuPanel::DailyRewardDotShown(const PreferenceStore& aStore, int64_t aNow) {
    return !aStore.HasKey("Day1Bonus") || DailyRewardSystem::AnyReady(aStore, aNow);
}

bool MenuPanel::LuckDrawDotShown(const PreferenceStore& aStore, const WallClock& aClock, int64_t aNow) {
    return LuckDrawPlane::IsCanFreeLuckDrawToday(aStore, aClock, aNow);
}

// One channel is enough to count as on: with muteAllSound false, sfx false and music true this
// gives false.
bool MenuPanel::SoundOff() { return Data::muteAllSound || (!Data::sfx && !Data::music); }

void MenuPanel::Shake(float anIntensity) {
    // With no active camera data the shake is dropped, so the openings also run in a scene without
    // a camera.
    if (CameraData* data = CameraManager::activeCameraData()) data->shakeIntensity = anIntensity;
}

void MenuPanel::EnsurePreview() {
    // This runs on each enable, so the Instance test keeps a second hero from being made. An empty
    // template name turns the preview off without a log.
    if (MenuChangePlayer::Instance || previewTemplate.empty()) return;
    Resources* resources = world().resources();
    if (!resources) {
        Log::Warning(kLog, "No resources to make the hero preview from");
        return;
    }
    // A template that cannot be loaded costs just the preview: the error is logged here and
    // OnEnable goes on to the card and the listener.
    try {
        resources->LoadTemplate(previewTemplate)->Instantiate(world());
    } catch (const ContentError& e) {
        Log::Error(kLog, e.what());
    }
}

void MenuPanel::OnEnable() {
    EnsurePreview();
    Refresh();
    // A new name or picture (the profile, a cloud copy) shows on the card at once.
    Ref<MenuPanel> self(this);
    // The id is kept so that OnDisable can take the listener off again; otherwise each hide and
    // show would add one more refresh per event. The callback tests its Ref before using the
    // panel.
    selfInfoListener_ = EventDispatcher::GetInstance().GetEventManagerInstance().AddEventListener<>(
        EventStringEnum::OnSelfInfoChanged, [self] {
            if (MenuPanel* menu = self.get()) menu->Refresh();
        });
    if (MenuChangePlayer* preview = MenuChangePlayer::Instance.get()) preview->ResetRotation();
}

void MenuPanel::TrySilentSignIn() {
    MenuServices* services = MenuLinks::services;
    // Leaving here or at the signed-in test does not use up the attempt, so a later menu visit can
    // still try once services are set or the player has signed out.
    if (signInTried_ || !services) return;
    if (services->SignedIn()) return;
    Log::Info(kLog, "google login");
    // Marked before the call and whatever its outcome, so a failed sign-in is not repeated until
    // ResetSignInAttempt. The flag is static and outlives this panel.
    signInTried_ = true;
    services->SignInSilently();
}

void MenuPanel::Start() {
    TrySilentSignIn();
    // Once per visit; coming back from a menu screen only refreshes the card (OnEnable).
    PanelTools::StopAllAudio();
    // Hides whatever the layout left visible, so it must come before either opening: ShowMenu
    // switches the wanted parts back on, and in the short opening that happens within this same
    // call.
    PanelTools::HideChildren(*gameObject());
    if (GameData::skipMenuPanelSequence) {
        ShortReveal();
        return;
    }
    revealing_ = true;
    reveal_ = StartSequence(LongReveal());
}

void MenuPanel::OnDisable() {
    // Zero stands for "not listening", so a disable without a registered listener removes nothing.
    if (selfInfoListener_)
        EventDispatcher::GetInstance().GetEventManagerInstance().RemoveEventListener<>(EventStringEnum::OnSelfInfoChanged, selfInfoListener_);
    selfInfoListener_ = 0;
    if (!revealing_) return;
    // Hidden during the long opening: it comes back as the opening would have left it.
    StopSequence(reveal_);
    revealing_ = false;
    // The cut-off opening counts as seen, so the next Start takes the short one.
    GameData::skipMenuPanelSequence = true;
    PanelTools::Show(*this, "MenuSkipButton", false);
    for (const char* name : kMenuParts) PanelTools::Show(*this, name, true);
}

// Safe to repeat, as it just writes current values: OnEnable calls it and so does the listener.
// Without a store the card and dots keep their last state, but the buttons are still scaled.
void MenuPanel::Refresh() {
    if (ArchiveData::HasInstance()) {
        ArchiveData& archive = ArchiveData::GetInstance();
        PanelTools::SetText(*this, "SelfData/SelfName", archive.GetSelfName());
        if (SceneObject* head = PanelTools::Child(*this, "SelfData/SelfHead"))
            if (auto* image = head->GetComponent<Image>())
                image->SetSprite(ResourceManager::HeadSpritePath(archive.GetSelfHeadSpriteIndex()), "");
        // Both dots are judged by a single reading of the clock, so they cannot fall on different
        // sides of a day change.
        const WallClock& clock = WallClock::Of(world());
        const int64_t now = clock.Now();
        PanelTools::Show(*this, "RightContainer/DailyReward/TiShi", DailyRewardDotShown(archive.store(), now));
        PanelTools::Show(*this, "RightContainer/LuckDraw/TiShi", LuckDrawDotShown(archive.store(), clock, now));
    } else {
        Log::Warning(kLog, "No preference store: the player card and reminder dots stay as they are");
    }
    for (const char* button : {"AchievementsButton", "RanksButton", "RightContainer/DailyReward", "RightContainer/LuckDraw"})
        PanelTools::ScaleByScreenRatio(*this, PanelTools::Child(*this, button));
}

// During the long opening the video button is not touched and stays as Start hid it. The back key
// is tested apart from revealing_, so it works during the opening too, and it acts on release, not
// on press.
void MenuPanel::Update() {
    // The video-reward button is offered while a rewarded video is ready, once the menu is up.
    if (!revealing_) PanelTools::Show(*this, "VideoRewardButton", InterfaceLinks::RewardedVideoLoaded());
    // The phone's back key opens the settings, as their button does.
    if (InputSystem* input = world().GetSystem<InputSystem>(); input && input->raw().GetKeyUp(KeyCode::Back)) {
        if (auto* flow = InterfaceFlow::Current())
            flow->OnButton("SettingsButton");
        else
            Log::Warning(kLog, "No interface for the back key");
    }
}

void MenuPanel::OnClickVideoReward() {
    // Asked again at the click, because the video may have gone since Update last showed the
    // button.
    if (!InterfaceLinks::RewardedVideoLoaded()) return;
    // Hidden at once against a second press; a later Update brings it back if a video is loaded.
    PanelTools::Show(*this, "VideoRewardButton", false);
    // The callback captures nothing of the panel, so it may run after the menu has gone. A video
    // that was not watched through to a true result pays nothing.
    InterfaceLinks::ShowRewardedVideo([](bool aWatched) {
        if (!aWatched) return;
        EventDispatcher::GetInstance().GetEventManagerInstance().TriggerEvent(EventStringEnum::OnMoneyNumChanged, kVideoRewardCash);
    });
}

// The waits add up to 2.5 + 2 x 0.5 + 1.5 + 2.5 = 7.5 seconds, plus one frame, before the menu
// appears; the big shot falls at 5 seconds. The skip button is up for all of that time. Anything
// added after a wait may never run, since a skip or a disable stops the sequence there.
Sequence MenuPanel::LongReveal() {
    PanelTools::PlayMusic("MainTheme", PanelTools::MusicVolume(), true);
    Log::Info(kLog, "MenuPanelSequence started");
    PanelTools::Show(*this, "MenuSkipButton", true);
    co_await NextFrame();
    // Set after a frame's wait so that the interface's own opening camera does not replace it.
    if (CameraManager::activeCamera) CameraManager::UpdateSettings("Menu", world().Find("MenuCamera_Dummy"));
    co_await Seconds(2.5f);
    for (int shot = 0; shot < 2; ++shot) {
        Shake(2.0f);
        PanelTools::Fade("FadeWhiteShort");
        PanelTools::PlaySFX("Weapons/MagnumFire");
        co_await Seconds(0.5f);
    }
    PanelTools::PlaySFX("Interface/PickUpAmmo");
    co_await Seconds(1.5f);
    Shake(3.0f);
    PanelTools::Fade("FadeWhiteFlash");
    PanelTools::PlaySFX("Weapons/FiftyCaliberFire");
    PanelTools::PlaySFX("Effects/JetPackIgnition");
    co_await Seconds(2.5f);
    ShowMenu(false);
    GameData::skipMenuPanelSequence = true;
    Log::Info(kLog, "MenuPanelSequence ended");
    // From here Update may offer the video button, a skip does nothing, and OnDisable has no
    // opening to tidy up.
    revealing_ = false;
    // The first visit's advert rules: they only note the visit (it shows no advert).
    MenuLinks::MenuVisitAdverts();
}

Sequence MenuPanel::MenuCameraNextFrame() {
    co_await NextFrame();
    if (CameraManager::activeCamera) CameraManager::UpdateSettings("Menu", world().Find("MenuCamera_Dummy"));
}

// Does the closing steps of LongReveal by itself, so a step added to the end of one belongs in the
// other as well. Outside the long opening it returns at once, which keeps a late press from noting
// the visit twice.
void MenuPanel::SkipMenuPanelSequence() {
    if (!revealing_) return;
    // Stopped first, or the sequence would go on with its shots and then show the menu and call
    // the adverts a second time.
    StopSequence(reveal_);
    revealing_ = false;
    PanelTools::PlayMusic("MainTheme", PanelTools::MusicVolume(), true);
    // The skip can come before LongReveal has reached its own camera step, so the menu camera is
    // set here too.
    if (CameraManager::activeCamera) CameraManager::UpdateSettings("Menu", world().Find("MenuCamera_Dummy"));
    ShowMenu(false);
    GameData::skipMenuPanelSequence = true;
    Log::Info(kLog, "MenuPanelSequence ended");
    MenuLinks::MenuVisitAdverts();
}

// Plays just the last shot of the long opening and shows the menu within the same call. revealing_
// stays false, so there is nothing to skip, and the camera change one frame later is the one part
// that waits.
void MenuPanel::ShortReveal() {
    MenuLinks::MenuVisitAdverts();
    PanelTools::PlayMusic("MainTheme", PanelTools::MusicVolume(), true);
    // After the interface's own opening camera of this frame, as the long opening does.
    StartSequence(MenuCameraNextFrame());
    Shake(3.0f);
    PanelTools::Fade("FadeWhiteFlash");
    PanelTools::PlaySFX("Weapons/FiftyCaliberFire");
    PanelTools::PlaySFX("Effects/JetPackIgnition");
    ShowMenu(true);
    // Both requests are copied and cleared before the flow is called, so they work once and the
    // next menu visit does not jump again. With both set, the mission call goes first. The long
    // opening does not read them.
    const bool toMission = Data::autoToMission;
    const bool toBattle = Data::autoToBattle;
    Data::autoToMission = false;
    Data::autoToBattle = false;
    if (toMission) MenuLinks::ContinueGame();
    if (toBattle) MenuLinks::ContinueBattle();
}

// Shared end of both openings. The later-visit buttons are added just for true; for false they
// stay as Start hid them.
void MenuPanel::ShowMenu(bool aLaterVisit) {
    PanelTools::Show(*this, "MenuSkipButton", false);
    // Only what the layout holds is shown: screens that are not built have no button there.
    for (const char* name : kMenuParts) PanelTools::Show(*this, name, true);
    if (aLaterVisit)
        for (const char* name : {"MoreGamesButton", "AdsPromotionIcon"}) PanelTools::Show(*this, name, true);
    // The options row belongs to the interface and not to this panel, so it is looked up from the
    // interface script and passed over when either is absent.
    if (Component* ui = Scripts::interfaceScript.get())
        if (Transform* options = ui->transform().FindDeep("OptionsPanel")) options->gameObject()->SetActive(true);
    SetNavigation();
    // Gives pad and keys a starting point; the links set just before lead on from there.
    PanelTools::SelectObject(PanelTools::Child(*this, "PlayButton"));
}

// Rewrites the links at each ShowMenu, since they join buttons of two separate trees, this panel
// and the interface. A button that is not found leaves an empty Ref in that direction.
void MenuPanel::SetNavigation() {
    SceneObject* settings = nullptr;
    if (Component* ui = Scripts::interfaceScript.get())
        if (Transform* found = ui->transform().FindDeep("SettingsButton")) settings = found->gameObject();
    SceneObject* play = PanelTools::Child(*this, "PlayButton");
    // More games is there on later visits only; while it is hidden those directions go to the
    // nearest button that way.
    SceneObject* moreGames = PanelTools::Child(*this, "MoreGamesButton");
    if (SceneObject* medals = PanelTools::Child(*this, "AchievementsButton"))
        if (auto* button = medals->GetComponent<Selectable>()) {
            // The right-hand link is not written here, nor for the shop button below, so both keep
            // what the layout gave them.
            button->selectOnUp = Ref<SceneObject>(play);
            button->selectOnDown = Ref<SceneObject>(PanelTools::Child(*this, "RanksButton"));
            button->selectOnLeft = Ref<SceneObject>(moreGames);
        }
    if (SceneObject* shop = PanelTools::Child(*this, "RightContainer/ShopButton"))
        if (auto* button = shop->GetComponent<Selectable>()) {
            button->selectOnUp = Ref<SceneObject>(settings);
            button->selectOnDown = Ref<SceneObject>(moreGames);
            button->selectOnLeft = Ref<SceneObject>(play);
        }
}

}  // namespace rv
