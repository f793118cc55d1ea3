/*
 * Polls the preference store for a write problem and touches the label only when the resulting
 * text differs from the one last shown.
 */
#include "ui/SaveNotice.h"

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/PreferenceStore.h"
#include "core/ArchiveData.h"
#include "ui/PanelTools.h"

namespace rv {

RV_COMPONENT_KIND(SaveNotice);

void SaveNotice::DescribeFields(FieldTable& f) { f.Add("checkInterval", &SaveNotice::checkInterval); }

std::string SaveNotice::NoticeFor(const std::string& writeProblem) {
    if (writeProblem.empty()) return "";
    return Str("Progress is not being saved: ", writeProblem);
}

void SaveNotice::Start() { Refresh(); }

void SaveNotice::Update() {
    // Unscaled time keeps the checks going while the game's own time is slowed or stopped.
    untilCheck_ -= world().time().unscaledDeltaTime();
    if (untilCheck_ > 0.0f) return;
    untilCheck_ = checkInterval;
    Refresh();
}

void SaveNotice::Refresh() {
    std::string text = ArchiveData::HasInstance() ? NoticeFor(ArchiveData::GetInstance().store().writeProblem()) : "";
    if (text == shown_) return;
    // Logged only when a notice appears where there was none; a change from one problem to another
    // updates the label without a new warning.
    if (shown_.empty()) Log::Warning("SaveNotice", text);
    shown_ = text;
    // An empty text draws nothing, so the line needs no hiding of its own.
    PanelTools::SetText(*gameObject(), "", text);
}

}  // namespace rv
