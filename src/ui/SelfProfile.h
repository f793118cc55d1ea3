#pragma once
// The player's profile: head picture and name as others see them on the leaderboards, the name
// field (its length against the limit, red with a tip while the name is too short or too long;
// Enter stores a right one), the picture chooser, and sign-in and sign-out of the game service.
#include <cstdint>
#include <string>

#include "core/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class SelfProfile : public Component {
public:
    int characterLimit = 24;

    static void DescribeFields(FieldTable& f);

    void OnClickCloseBtn();
    void OnClickChangeHeadBtn();
    void OnClickGoogleSignIn();
    void OnClickGoogleSignOut();
    // Buttons of the profile's own rows (the picture chooser's "HeadIcon" + n); false when not ours.
    bool OnButton(const std::string& aButtonName);

    // The length line and the wrong-input mark for what the field holds.
    void OnNameChanged(const std::string& aName);
    // Stores a right name (normalised); a wrong one changes nothing. True when stored.
    bool ConfirmName(const std::string& aName);
    // Picture, name, field and sign-in state as stored now.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventManager::ListenerId listener_ = 0;
    bool fieldWired_ = false;
};

}  // namespace rv
