/*
 * Fills the medal entries one after another from a coroutine tied to the component being enabled.
 * Enabling starts the sequence and disabling stops it through the stored handle, so a reopened
 * screen begins again at the first medal. Each step finds its entry by name, takes the wording
 * from localization and the state from the medals manager. A missing entry, label or manager ends
 * in a log warning, and the sequence goes on to the next medal.
 */
#include "ui/AchievementsOverviewPanel.h"

#include "core/AudioManager.h"
#include "core/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/MedalsBaseManager.h"
#include "ui/AtlasManager.h"
#include "ui/XLocalization.h"

namespace rv {

namespace {
void PlaySFX(const std::string& aName) {
    if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX(aName);
}

// A missing child and a child without a Text both end in the warning, so the entry's other labels
// are still filled.
void SetText(Transform& entry, const char* child, const std::string& text) {
    Transform* found = entry.Find(child);
    Text* label = found ? found->gameObject()->GetComponent<Text>() : nullptr;
    if (label) label->text = text;
    else Log::Warning("AchievementsOverviewPanel", Str("\"", entry.gameObject()->name(), "\" has no text \"", child, "\""));
}
}  // namespace

Color AchievementsOverviewPanel::LockedTint() { return Color(0.3f, 0.3f, 0.34f, 0.55f); }

void AchievementsOverviewPanel::DescribeFields(FieldTable& f) { f.Add("entryInterval", &AchievementsOverviewPanel::entryInterval); }

void AchievementsOverviewPanel::OnEnable() { sequence_ = StartSequence(AchievementsOverviewPanelSequence()); }

void AchievementsOverviewPanel::OnDisable() { StopSequence(sequence_); }

Sequence AchievementsOverviewPanel::AchievementsOverviewPanelSequence() {
    Log::Info("AchievementsOverviewPanel", "AchievementsOverviewPanelSequence started!");
    for (int32_t medal = 1; medal <= MedalsBaseManager::kMedalCount; ++medal) {
        FillEntry(medal);
        // Real seconds keep the list filling while the game's time scale is 0. At the default 0.1
        // s, the fifth entry comes about 0.4 s after the first.
        co_await RealSeconds(entryInterval);
    }
    Log::Info("AchievementsOverviewPanel", "AchievementsOverviewPanelSequence done!");
}

void AchievementsOverviewPanel::FillEntry(int32_t aMedal) {
    // One name serves as scene object, localization prefix and sprite: medal 3 gives
    // "Achievement3" and the key "Achievement3HeaderText", so a rename has to reach all three.
    const std::string name = Str("Achievement", aMedal);
    Transform* entry = transform().FindDeep(name);
    if (!entry) {
        Log::Warning("AchievementsOverviewPanel", Str("No entry \"", name, "\" on the achievements screen."));
        return;
    }
    MedalsBaseManager* medals = MedalsBaseManager::Instance();
    if (!medals) {
        Log::Warning("AchievementsOverviewPanel", Str("No medals manager: \"", name, "\" stays empty."));
        return;
    }
    SetText(*entry, "Header", XLocalization::Get(name + "HeaderText"));
    SetText(*entry, "Description", XLocalization::Get(name + "DescriptionText"));
    SetText(*entry, "Progress", XLocalization::Get("AchievementProgressText") + ": " + medals->GetMedalProgression(aMedal));
    PlaySFX("Interface/Toggle");

    // Every medal keeps its icon: bright once won, dimmed while still to win, so the screen shows
    // what there is to earn.
    Transform* icon = entry->Find("Icon");
    const bool obtained = medals->IsMedalObtained(aMedal);
    Image* picture = icon ? icon->gameObject()->GetComponent<Image>() : nullptr;
    if (icon) icon->gameObject()->SetActive(true);
    if (picture) {
        picture->SetSprite(AtlasManager::vederi2AchievementsAtlas.sheetPath(), name);
        picture->color = obtained ? Color::white() : LockedTint();
    }
    // From here on only won medals count: they get a second sound on top of the toggle every
    // filled entry plays.
    if (!obtained) return;
    Log::Info("AchievementsOverviewPanel",
              Str("Achievement was obtained! Hurray! Number: ", aMedal, " game object name: ", entry->gameObject()->name()));
    PlaySFX("Interface/Achievement");
}

RV_COMPONENT_KIND(AchievementsOverviewPanel);

}  // namespace rv
