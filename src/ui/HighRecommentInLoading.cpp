/*
 * Connects the button on its own object to a store page; without a Button, Awake registers
 * nothing. The package id is read at the click, so a later change to the field takes effect.
 */
#include "ui/HighRecommentInLoading.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "services/MoreGamesControllerFull.h"

namespace rv {

RV_COMPONENT_KIND(HighRecommentInLoading);

void HighRecommentInLoading::DescribeFields(FieldTable& f) {
    f.Add("_highlyGamePackageId", &HighRecommentInLoading::_highlyGamePackageId);
}

void HighRecommentInLoading::Awake() {
    // The listener holds a Ref and tests it, so a click after this component is gone does nothing.
    Ref<HighRecommentInLoading> self(this);
    if (Button* b = gameObject()->GetComponent<Button>()) b->onClick.AddListener([self] { if (self) self->OnClickOpenBtn(); });
}

void HighRecommentInLoading::OnClickOpenBtn() { MoreGamesControllerFull::OpenStorePage(world(), _highlyGamePackageId); }

}  // namespace rv
