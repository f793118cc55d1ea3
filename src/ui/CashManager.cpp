/*
 * Shows three stocks as numbers that count towards their new value. OnEnable puts the current
 * stock on screen and registers with the economy; each notice then sets or starts a counter, and
 * Update advances the running ones and rewrites their texts. A stock's enum value is its index
 * into the three counters, so it must lie between 0 and 2.
 */
#include "ui/CashManager.h"

#include "core/GenericFunctionsScript.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace rv {

RV_COMPONENT_KIND(CashManager);

namespace {

Text* FindText(Transform& root, const char* aName) {
    Transform* found = root.FindDeep(aName);
    return found ? found->gameObject()->GetComponent<Text>() : nullptr;
}

}  // namespace

std::string CashManager::CashText(int32_t aCash) { return GenericFunctionsScript::AddSeparatorInInt(aCash, ","); }

void CashManager::Awake() {
    cashValue = FindText(transform(), "CashValue");
    grenValue = FindText(transform(), "GrenValue");
    healValue = FindText(transform(), "HealValue");
    if (!cashValue) Log::Warning("CashManager", Str(gameObject()->name(), " has no \"CashValue\" text; cash is not shown"));
}

void CashManager::OnEnable() {
    // The grenades shown are the ones the next level starts with, as the HUD will count them.
    Economy::TopUpGrenades();
    // Set shows the present value at once, so opening a screen doesn't count up from zero.
    for (Economy::Stock stock : {Economy::Stock::Cash, Economy::Stock::Grenades, Economy::Stock::MedicalKits}) {
        counters_[Index(stock)].Set(Economy::Count(stock));
        Show(stock);
    }
    economy_ = world().GetSystem<Economy>();
    if (!economy_) {
        Log::Error("CashManager", "No economy in this world: the counters show the stock but follow no change");
        return;
    }
    // The callback holds a Ref, so a notice that outlives this component is ignored.
    Ref<CashManager> self(this);
    displayId_ = economy_->AddDisplay([self](const Economy::Change& c) {
        if (CashManager* display = self.get()) display->OnStockChanged(c);
    });
}

// Undoes the registration of OnEnable; the cleared id also makes listening() false until the next
// enable.
void CashManager::OnDisable() {
    if (economy_ && displayId_) economy_->RemoveDisplay(displayId_);
    displayId_ = 0;
    economy_ = nullptr;
}

void CashManager::OnStockChanged(const Economy::Change& aChange) {
    CountUp& counter = counters_[Index(aChange.stock)];
    // An amount of zero marks a redisplay, which jumps to the value; otherwise the number runs
    // from the old value to the new one.
    if (aChange.amount == 0) counter.Set(aChange.to);
    else counter.Start(aChange.from, aChange.to);
    Show(aChange.stock);
}

void CashManager::Update() {
    for (Economy::Stock stock : {Economy::Stock::Cash, Economy::Stock::Grenades, Economy::Stock::MedicalKits})
        if (counters_[Index(stock)].running()) {
            counters_[Index(stock)].Tick();
            Show(stock);
        }
}

void CashManager::Show(Economy::Stock aStock) {
    const int32_t value = counters_[Index(aStock)].shown();
    Text* text = aStock == Economy::Stock::Cash ? cashValue.get()
                 : aStock == Economy::Stock::Grenades ? grenValue.get()
                                                      : healValue.get();
    // A text that Awake didn't find is skipped, while its counter still runs.
    if (text) text->text = aStock == Economy::Stock::Cash ? CashText(value) : std::to_string(value);
}

}  // namespace rv
