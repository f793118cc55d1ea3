/*
 * Shows the missions a page at a time and starts the one chosen. Enabling picks the page of the
 * current mission and calls Build, which replaces the old buttons with new hidden ones; Reveal
 * then shows them one after another. Clicks come back by button name to OnButton, which turns the
 * page, goes to the shop or stores the mission and ends the menu. buttons_ is shared by Build and
 * Reveal, so the sequence has to be stopped before the list changes.
 */
#include "ui/MissionSelectPanel.h"

#include <charconv>

#include "core/EntryError.h"
#include "core/GameData.h"
#include "missions/MissionData.h"
#include "missions/MissionManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/MenuLinks.h"
#include "ui/PanelTools.h"
#include "ui/XLocalization.h"

namespace rv {

RV_COMPONENT_KIND(MissionSelectPanel);

namespace {
constexpr const char* kLog = "MissionSelectPanel";
constexpr const char* kTargetsSheet = "Sprites/Vederi2Targets";

// A name made only of decimal digits, as the mission buttons are named.
bool MissionNumber(const std::string& aName, int& out) {
    // Three characters at most keep the value small. A leading minus gets through from_chars, so
    // "-5" passes here and is turned away by the range test in OnButton; "12a" fails because
    // parsing stops before the end.
    if (aName.empty() || aName.size() > 3) return false;
    const char* end = aName.data() + aName.size();
    auto [ptr, ec] = std::from_chars(aName.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

void MissionSelectPanel::DescribeFields(FieldTable& f) {
    f.Add("page", &MissionSelectPanel::page)
        .Add("buttonTemplate", &MissionSelectPanel::buttonTemplate)
        .Add("lockedButtonTemplate", &MissionSelectPanel::lockedButtonTemplate)
        .Add("buttonInterval", &MissionSelectPanel::buttonInterval)
        .Add("columns", &MissionSelectPanel::columns)
        .Add("cellWidth", &MissionSelectPanel::cellWidth)
        .Add("cellHeight", &MissionSelectPanel::cellHeight);
}

// Missions 1 to 10 are on page 1, 11 to 20 on page 2 and the rest on page 3. The bounds are
// written out, so they have to change together with kMissionsPerPage.
int MissionSelectPanel::PageFor(int aMission) {
    if (aMission > 20) return 3;
    if (aMission > 10) return 2;
    return 1;
}

// Without a record the unlock level decides alone: at level 5, mission 6 is locked, 5 is new and 4
// has no mark. A record takes the new mark away but does not lift the lock.
MissionMarks MissionSelectPanel::Marks(int aMission, int anUnlockedMissions, const MissionData* aStored) {
    MissionMarks marks;
    marks.locked = aMission > anUnlockedMissions;
    marks.newMark = aMission == anUnlockedMissions;
    if (!aStored) return marks;
    // Check and trophy exclude each other, and a score equal to the target earns the trophy. The
    // timer ignores the score, and the hidden package counts even when the mission is not
    // completed.
    marks.check = aStored->completed && aStored->totalScore < aStored->targetScore;
    marks.trophy = aStored->completed && aStored->targetScore <= aStored->totalScore;
    marks.timer = aStored->completed && aStored->totalTime <= aStored->targetTime;
    marks.hiddenPackage = aStored->hiddenPackage;
    marks.newMark = false;
    return marks;
}

void MissionSelectPanel::OnEnable() {
    // Replaces any page set in the layout or left from the last showing.
    page = PageFor(GameData::mission);
    Build();
}

void MissionSelectPanel::OnDisable() {
    // Buttons not yet revealed stay hidden; the next enable builds the page afresh.
    if (revealing_) StopSequence(reveal_);
    revealing_ = false;
}

SceneObject* MissionSelectPanel::Container() {
    SceneObject* container = PanelTools::Child(*this, "Missions");
    if (!container) container = world().CreateObject("Missions", gameObject());
    return container;
}

std::vector<SceneObject*> MissionSelectPanel::Buttons() const {
    std::vector<SceneObject*> out;
    for (const Ref<SceneObject>& b : buttons_)
        if (b) out.push_back(b.get());
    return out;
}

void MissionSelectPanel::Build() {
    // Reveal walks through buttons_ across its waits, so clearing the list under a running
    // sequence would leave it with a dead iterator.
    if (revealing_) StopSequence(reveal_);
    revealing_ = false;
    for (Ref<SceneObject>& old : buttons_)
        if (old) {
            // Switched off first, so the old buttons are out of sight whenever the destruction
            // takes effect.
            old->SetActive(false);
            world().Destroy(old.get());
        }
    buttons_.clear();
    if (page < 1 || page > kPages) page = 1;
    SceneObject* container = Container();
    for (int i = 0; i < kMissionsPerPage; ++i) {
        const int mission = (page - 1) * kMissionsPerPage + i + 1;
        // A button that could not be made is left out of the list, but the others keep their
        // places because the slot number is passed on and not the list position.
        if (SceneObject* button = MakeButton(*container, mission, i)) buttons_.emplace_back(button);
    }
    PanelTools::SetText(*this, "PageText", Str(page, " / ", kPages));
    PanelTools::SetInteractable(PanelTools::Child(*this, "PreviousPageButton"), page > 1);
    PanelTools::SetInteractable(PanelTools::Child(*this, "NextPageButton"), page < kPages);
    // A hidden panel gets its buttons but no reveal; OnEnable builds them again when it is shown.
    if (!gameObject()->activeInHierarchy()) return;
    revealing_ = true;
    reveal_ = StartSequence(Reveal());
}

SceneObject* MissionSelectPanel::MakeButton(SceneObject& container, int aMission, int anIndex) {
    const MissionMarks marks = Marks(aMission, GameData::unlockedMissions, MissionManager::GetMissionByID(aMission));
    const std::string& path = marks.locked ? lockedButtonTemplate : buttonTemplate;
    Resources* resources = world().resources();
    if (!resources) {
        Log::Error(kLog, "No resources to load the mission buttons from");
        return nullptr;
    }
    std::shared_ptr<const Template> tpl;
    try {
        tpl = resources->LoadTemplate(path);
    } catch (const ContentError& e) {
        Log::Error(kLog, e.what());
        return nullptr;
    }
    SceneObject* button = tpl->Instantiate(world(), &container);
    button->SetName(std::to_string(aMission));
    // Stays hidden until its turn in Reveal.
    button->SetActive(false);
    if (auto* rect = button->GetComponent<RectTransform>()) {
        // Zero or negative columns would break the divisions below, so 5 is used. Rows are rounded
        // up, and the grid is centred on the container: with 5 columns, column 0 sits 2 cell
        // widths to the left and column 4 sits 2 to the right.
        const int cols = columns > 0 ? columns : 5;
        const int rows = (kMissionsPerPage + cols - 1) / cols;
        const int column = anIndex % cols;
        const int row = anIndex / cols;
        const float x = (static_cast<float>(column) - static_cast<float>(cols - 1) * 0.5f) * cellWidth;
        const float y = (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * cellHeight;
        rect->anchoredPosition = {x, y};
    }
    const std::string n = std::to_string(aMission);
    PanelTools::SetText(*button, "Number", n);
    PanelTools::SetText(*button, "Header", XLocalization::Get("Mission" + n + "HeaderText"));
    // A locked mission keeps its own header but gets the shared locked description.
    PanelTools::SetText(*button, "Description", XLocalization::Get(marks.locked ? std::string("MissionLockedDescriptionText")
                                                                            : "Mission" + n + "DescriptionText"));
    if (marks.locked) {
        PanelTools::SetInteractable(button, false);
    } else {
        if (SceneObject* icon = PanelTools::Child(*button, "TargetIcon")) {
            // Caught for this icon alone, so a mission whose content fails still has a working
            // button.
            try {
                const std::string target = MissionManager::MissionFromContent(aMission).target;
                if (auto* image = icon->GetComponent<Image>()) image->SetSprite(kTargetsSheet, target + "2");
            } catch (const std::exception& e) {
                Log::Error(kLog, Str("Mission ", aMission, " has no target icon: ", e.what()));
                icon->SetActive(false);
            }
        }
        PanelTools::Show(*button, "Marks/New", marks.newMark);
        PanelTools::Show(*button, "Marks/Check", marks.check);
        PanelTools::Show(*button, "Marks/Trophy", marks.trophy);
        PanelTools::Show(*button, "Marks/Timer", marks.timer);
        PanelTools::Show(*button, "Marks/HiddenPackage", marks.hiddenPackage);
    }
    if (Button* b = button->GetComponent<Button>()) {
        // The listener holds a Ref and its own copy of the name, so it relies on neither the panel
        // nor the button still being there.
        Ref<MissionSelectPanel> self(this);
        const std::string name = button->name();
        b->onClick.AddListener([self, name] {
            if (self) self->OnButton(name);
        });
    }
    return button;
}

Sequence MissionSelectPanel::Reveal() {
    for (const Ref<SceneObject>& button : buttons_) {
        // The wait comes before each button, so the third appears after three intervals. A button
        // that has gone still takes its interval, which keeps the rhythm.
        co_await Seconds(buttonInterval);
        if (!button) continue;
        button->SetActive(true);
        PanelTools::PlaySFX("Interface/Toggle");
    }
    revealing_ = false;
}

void MissionSelectPanel::ChangePage(int aDelta) {
    const int next = page + aDelta;
    // A step past either end does nothing and makes no sound.
    if (next < 1 || next > kPages) return;
    page = next;
    Build();
    PanelTools::PlaySFX("Interface/Select");
}

// True means the name was dealt with here, even if nothing starts, as with a locked mission; false
// leaves it to the caller.
bool MissionSelectPanel::OnButton(const std::string& aButtonName) {
    if (aButtonName == "NextPageButton") {
        ChangePage(1);
        return true;
    }
    if (aButtonName == "PreviousPageButton") {
        ChangePage(-1);
        return true;
    }
    if (aButtonName == "ShopButtonInMisson") {
        gameObject()->SetActive(false);
        MenuLinks::BackToShop();
        return true;
    }
    if (aButtonName.find("Button") != std::string::npos) return false;
    int mission = 0;
    if (!MissionNumber(aButtonName, mission) || mission < 1 || mission > kPages * kMissionsPerPage) return false;
    if (mission > GameData::unlockedMissions) {
        Log::Info(kLog, Str("Mission ", mission, " is locked"));
        return true;
    }
    // Stored before EndMenu, so the flow called there already finds the chosen mission.
    GameData::mission = mission;
    MenuLinks::EndMenu();
    PanelTools::PlaySFX("Interface/Select");
    PanelTools::PlaySFX("Interface/StartGame");
    return true;
}

}  // namespace rv
