/*
 * Keeps the profile panel in step with the stored name, the head picture and the sign-in state.
 * While enabled it listens for OnSelfInfoChanged and redraws through Refresh. Typing in the name
 * field only updates the length line and the warning, whereas Enter and the close button go
 * through ConfirmName, which stores an acceptable name and then refreshes. Head picture buttons
 * are handed on to the chooser.
 */
#include "ui/SelfProfile.h"

#include "core/ArchiveData.h"
#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "core/PlayerName.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "progress/PlayGamesServicesManager.h"
#include "ui/ChangeHeadPlane.h"
#include "ui/PanelTools.h"
#include "ui/ResourceManager.h"
#include "ui/XLocalization.h"

namespace rv {

RV_COMPONENT_KIND(SelfProfile);

namespace {
constexpr const char* kLog = "SelfProfile";

// Null when the child is absent and also when it lacks the component, so callers test the result;
// Chooser below works the same way.
InputField* NameField(const Component& aPanel) {
    SceneObject* field = PanelTools::Child(aPanel, "NameInput");
    return field ? field->GetComponent<InputField>() : nullptr;
}

ChangeHeadPlane* Chooser(const Component& aPanel) {
    SceneObject* plane = PanelTools::Child(aPanel, "ChangeHeadPlane");
    return plane ? plane->GetComponent<ChangeHeadPlane>() : nullptr;
}
}  // namespace

void SelfProfile::DescribeFields(FieldTable& f) { f.Add("characterLimit", &SelfProfile::characterLimit); }

void SelfProfile::OnEnable() {
    // The callbacks hold this Ref and test it on each call, so they do nothing once the panel is
    // gone.
    Ref<SelfProfile> self(this);
    listener_ = EventDispatcher::GetInstance().GetEventManagerInstance().AddEventListener<>(EventStringEnum::OnSelfInfoChanged, [self] {
        if (SelfProfile* profile = self.get()) profile->Refresh();
    });
    // The field's listeners are not removed in OnDisable, so they are added only the first time.
    // Without the flag, each reopening would add another pair and one Enter would confirm the name
    // several times. The event listener above differs: it is added on each enabling and removed on
    // each disabling.
    if (InputField* field = NameField(*this); field && !fieldWired_) {
        fieldWired_ = true;
        field->characterLimit = characterLimit + 1;  // one more, so an over-long name can be shown wrong
        field->onValueChanged.AddListener([self](const std::string& aName) {
            if (SelfProfile* profile = self.get()) profile->OnNameChanged(aName);
        });
        field->onSubmit.AddListener([self](const std::string& aName) {
            if (SelfProfile* profile = self.get()) profile->ConfirmName(aName);
        });
    }
    PanelTools::Show(*this, "ChangeHeadPlane", false);
    Refresh();
}

void SelfProfile::OnDisable() {
    if (listener_) EventDispatcher::GetInstance().GetEventManagerInstance().RemoveEventListener<>(EventStringEnum::OnSelfInfoChanged, listener_);
    // Zero stands for no listener, so a second OnDisable has nothing to remove.
    listener_ = 0;
}

// Replaces whatever is typed in the field with the stored name, so a name to be kept has to be
// stored before this is called.
void SelfProfile::Refresh() {
    if (!ArchiveData::HasInstance()) {
        Log::Warning(kLog, "No preference store: the profile shows nothing");
        return;
    }
    ArchiveData& archive = ArchiveData::GetInstance();
    const std::string name = archive.GetSelfName();
    PanelTools::SetText(*this, "Name", name);
    if (SceneObject* head = PanelTools::Child(*this, "Head"))
        if (auto* image = head->GetComponent<Image>()) image->SetSprite(ResourceManager::HeadSpritePath(archive.GetSelfHeadSpriteIndex()), "");
    if (InputField* field = NameField(*this)) field->SetText(name);
    // Called directly, so the length line and its mark fit the stored name without relying on the
    // field to report the change made above.
    OnNameChanged(name);

    PlayGamesServicesManager* services = PlayGamesServicesManager::Instance();
    // With no service at all the panel counts as signed out, and exactly one of the two buttons
    // below is shown.
    const bool signedIn = services && services->IsSignedIn();
    PanelTools::Show(*this, "btn_signin", !signedIn);
    PanelTools::Show(*this, "btn_signout", signedIn);
    // At most the first eight characters of the player id are shown; a shorter id appears whole.
    PanelTools::SetText(*this, "SignInState",
                        signedIn ? Str(XLocalization::Get("ProfileSignedIn"), " ", services->player().playerId.substr(0, 8))
                                 : XLocalization::Get("ProfileSignedOut"));
}

// Marks the text without storing it. With a limit of 24, a name of length 25 reads "25/24" in red
// and brings up the tip.
void SelfProfile::OnNameChanged(const std::string& aName) {
    const size_t length = PlayerName::Length(aName);
    const bool right = PlayerName::Acceptable(aName, static_cast<size_t>(characterLimit));
    PanelTools::SetText(*this, "NameInput/Length", Str(length, "/", characterLimit));
    if (SceneObject* root = gameObject())
        PanelTools::SetTextColor(*root, "NameInput/Length", right ? Color::white() : Color(1.0f, 0.25f, 0.2f, 1.0f));
    PanelTools::Show(*this, "NameInput/Tip", !right);
}

bool SelfProfile::ConfirmName(const std::string& aName) {
    if (!PlayerName::Acceptable(aName, static_cast<size_t>(characterLimit))) return false;
    // The game service takes the new name when there is one; otherwise it is normalised and
    // written straight to the store. Refresh comes after either, so the panel shows the name as
    // stored.
    if (PlayGamesServicesManager* services = PlayGamesServicesManager::Instance()) services->UpdateDisplayName(aName, true);
    else if (ArchiveData::HasInstance()) ArchiveData::GetInstance().SetSelfName(PlayerName::Normalize(aName));
    Refresh();
    return true;
}

void SelfProfile::OnClickCloseBtn() {
    // A name typed but not confirmed is taken as the player leaves, when it is a right one.
    if (InputField* field = NameField(*this)) ConfirmName(field->text);
    PanelTools::Show(*this, "ChangeHeadPlane", false);
    // Comes last because switching the object off leads to OnDisable, which ends the panel's
    // listening.
    gameObject()->SetActive(false);
}

void SelfProfile::OnClickChangeHeadBtn() { PanelTools::Show(*this, "ChangeHeadPlane", true); }

void SelfProfile::OnClickGoogleSignIn() {
    PlayGamesServicesManager* services = PlayGamesServicesManager::Instance();
    if (!services) {
        Log::Info(kLog, "This build has no game service to sign in to");
        return;
    }
    // The service is looked up again inside the callback, as it may run later, when the pointer
    // tested above need not be valid any more.
    services->UserAuthenticate([] {
        if (PlayGamesServicesManager* signedIn = PlayGamesServicesManager::Instance()) signedIn->LoadFromCloud();
    });
}

void SelfProfile::OnClickGoogleSignOut() {
    if (PlayGamesServicesManager* services = PlayGamesServicesManager::Instance()) services->SignOut();
    Refresh();
}

// The chooser gets the press only while it is visible. With it closed, the result is false and the
// caller can treat the button as someone else's.
bool SelfProfile::OnButton(const std::string& aButtonName) {
    ChangeHeadPlane* chooser = Chooser(*this);
    return chooser && chooser->gameObject()->activeInHierarchy() && chooser->Choose(aButtonName);
}

}  // namespace rv
