#pragma once
// The counters of cash, grenades and medical kits on the menu screens. It only shows: the
// economy applies and saves each change, then tells every open counter, which counts up to it.
#include <array>
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "progress/Economy.h"
#include "ui/CountUp.h"

namespace rv {

class FieldTable;
class Text;

class CashManager : public Component {
public:
    static void DescribeFields(FieldTable&) {}

    Ref<Text> cashValue;
    Ref<Text> grenValue;
    Ref<Text> healValue;

    // The shown number of a stock (it lags behind the stock while counting).
    int32_t shown(Economy::Stock aStock) const { return counters_[Index(aStock)].shown(); }
    bool counting(Economy::Stock aStock) const { return counters_[Index(aStock)].running(); }
    bool listening() const { return displayId_ != 0; }

    // The economy's notice: count from the old value to the new one (a redisplay shows it at once).
    void OnStockChanged(const Economy::Change& aChange);

    static std::string CashText(int32_t aCash);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static size_t Index(Economy::Stock aStock) { return static_cast<size_t>(aStock); }
    void Show(Economy::Stock aStock);
    Economy* economy_ = nullptr;
    Economy::DisplayId displayId_ = 0;
    std::array<CountUp, 3> counters_;
};

}  // namespace rv
