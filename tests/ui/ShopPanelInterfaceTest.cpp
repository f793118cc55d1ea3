// The shop under the interface canvas: the interface wires the shop's buttons and passes the ones
// it does not know to the shop, so a tap on a slot or on "buy" acts exactly once.
#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "flow/InterfaceScript.h"
#include "core/Loader.h"
#include "core/Scripts.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "progress/ShopFixture.h"
#include "progress/ShopItemManager.h"
#include "support/FrameRunner.h"
#include "ui/ShopPanel.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {
namespace {

// The shop hangs under an object carrying InterfaceScript, and the tests tap through the Button
// components, so a click travels the same route as in the running interface and is not handed
// straight to ShopPanel.
class ShopPanelInterfaceTest : public ShopTest {
protected:
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content"}};
    SceneObject* shop = nullptr;

    void SetUp() override {
        ShopTest::SetUp();
        world.SetResources(&resources);
        Data::scene = "Level";
        world.MarkPersistent(world.CreateObject("StartUp"));
        SceneObject* canvas = world.CreateObject("Interface");
        canvas->AddComponent<InterfaceScript>();
        shop = Loader::LoadTemplate(world, "UI/ShopPanel", canvas);
        ASSERT_NE(shop, nullptr);
        // Two frames run before a test taps, so the interface has been through its first updates
        // with the shop already beneath it.
        RunFrames(world, 2);
    }
    void TearDown() override {
        GameStatics::ResetToDefaults();
        ShopTest::TearDown();
    }
    // Clicks the Button found under the shop and runs one frame for the effects. A missing path
    // fails the test but only leaves this helper, so the test body carries on.
    void Tap(const std::string& aPath) {
        Transform* t = shop->transform().Find(aPath);
        ASSERT_NE(t, nullptr) << aPath;
        t->gameObject()->GetComponent<Button>()->Click();
        RunFrames(world, 1);
    }
};

TEST_F(ShopPanelInterfaceTest, ATapOnASlotAndOnBuyActsOnce) {
    shop->SetActive(true);
    RunSeconds(world, 0.6);
    GameData::cash = 30000;
    const int32_t price = ShopItemManager::Price("ShopItem13");
    Tap("ShopArea/ScrollView/Content/ShopItem13");
    EXPECT_EQ(shop->GetComponent<ShopPanel>()->currentItem, "ShopItem13");
    int received = 0;
    // The sink matches the whole log line, so other messages do not count. It captures the local
    // counter by reference and therefore has to be removed before the test ends.
    int sink = Log::AddSink([&](LogLevel, const std::string& line) {
        if (line == "[InterfaceScript] OnButton received: BuyButton") ++received;
    });
    Tap("Information/BuyButton");
    Log::RemoveSink(sink);
    EXPECT_EQ(received, 1);  // through the interface's command table, once
    // A second handling of the same tap would show here as a second deduction of the price.
    EXPECT_EQ(GameData::cash, 30000 - price);
    EXPECT_TRUE(ShopItemManager::IsBought("ShopItem13"));
    Tap("ShopArea/topItem3");
    EXPECT_EQ(shop->GetComponent<ShopPanel>()->currentType, ShopPanel::ShopType::ShopSkin);
}

}  // namespace
}  // namespace rv::test
