#pragma once
// The mission list: three pages of ten story missions, each a button with its header, its
// description, its target's icon and the marks of its stored record. The buttons appear one after
// another; a press on an unlocked mission starts it.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"
#include "ui/MissionMarks.h"

namespace rv {

class FieldTable;
class SceneObject;
struct MissionData;

class MissionSelectPanel : public Component {
public:
    static constexpr int kPages = 3;
    static constexpr int kMissionsPerPage = 10;

    int page = 1;
    std::string buttonTemplate = "UI/MissionButton";
    std::string lockedButtonTemplate = "UI/MissionButtonLocked";
    float buttonInterval = 0.1f;
    // Grid of the buttons inside the "Missions" child, in canvas units.
    int columns = 5;
    float cellWidth = 232.0f;
    float cellHeight = 236.0f;

    static void DescribeFields(FieldTable& f);

    // The page that holds `aMission`: 1 up to 10, 2 up to 20, 3 beyond.
    static int PageFor(int aMission);
    // `aStored` is the mission's stored record, or null.
    static MissionMarks Marks(int aMission, int anUnlockedMissions, const MissionData* aStored);

    // Replaces the buttons with those of `page` (hidden) and starts their reveal.
    void Build();
    // A mission list button by name: true when the name was the list's. Mission numbers above the
    // unlocked ones are refused (their buttons are inert too).
    bool OnButton(const std::string& aButtonName);
    // The mission buttons of the page shown, in order.
    std::vector<SceneObject*> Buttons() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence Reveal();
    SceneObject* Container();
    SceneObject* MakeButton(SceneObject& container, int aMission, int anIndex);
    void ChangePage(int aDelta);
    std::vector<Ref<SceneObject>> buttons_;
    SequenceHandle reveal_{};
    bool revealing_ = false;
};

}  // namespace rv
