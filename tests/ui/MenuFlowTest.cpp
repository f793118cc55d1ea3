// The menus inside the real interface canvas: a menu visit opens the main menu, "PlayButton" leads
// to the mode choice, "MissionPlayBtn" to the mission list, and a mission's button starts it while
// a locked one does not.
#include "flow/InterfaceScript.h"
#include "flow/StartUpCode.h"
#include "ui/MenuPanelsFixture.h"
#include "ui/MissionSelectPanel.h"
#include "support/MenuFakes.h"

namespace rv::test {
namespace {

class MenuFlowTest : public MenuPanelsTest {
protected:
    void SetUp() override {
        MenuPanelsTest::SetUp();
        world.DestroyImmediate(Scripts::interfaceScript->gameObject());  // the stand-in goes
        Scripts::interfaceScript.reset();
        SceneObject* boot = world.CreateObject(StartUpCode::kBootObjectName);
        world.MarkPersistent(boot);
        MenuLinks::flow = &flow;
        Data::scene = "Menu";
        canvas = resources.LoadTemplate("UI/Interface")->Instantiate(world);
        ui = canvas->GetComponent<InterfaceScript>();
        ASSERT_NE(ui, nullptr);
    }
    bool PanelShown(const char* name) {
        Transform* t = canvas->transform().Find(name);
        return t && t->gameObject()->activeInHierarchy();
    }
    SceneObject* canvas = nullptr;
    InterfaceScript* ui = nullptr;
    FakeMenuFlow flow;
    const int& endMenus = flow.endMenus;
};

TEST_F(MenuFlowTest, PlayLeadsThroughTheModeChoiceAndTheListIntoAMission) {
    GameData::unlockedMissions = 3;
    GameData::mission = 3;
    Frames(2);
    ASSERT_TRUE(PanelShown("MenuPanel"));
    EXPECT_TRUE(PanelShown("MenuPanel/PlayButton"));

    ui->OnButton("PlayButton");
    EXPECT_FALSE(PanelShown("MenuPanel"));
    Seconds(1.6);
    ASSERT_TRUE(PanelShown("MissionChoicePanel"));
    EXPECT_FALSE(PanelShown("MissionChoicePanel/BattleMode/Lock"));

    ui->OnButton("MissionPlayBtn");
    ASSERT_TRUE(PanelShown("MissionSelectPanel"));
    Seconds(1.2);
    auto* list = canvas->transform().Find("MissionSelectPanel")->gameObject()->GetComponent<MissionSelectPanel>();
    ASSERT_EQ(list->Buttons().size(), 10u);

    ui->OnButton("4");  // locked: nothing happens
    EXPECT_EQ(endMenus, 0);
    EXPECT_EQ(GameData::mission, 3);
    ui->OnButton("2");
    EXPECT_EQ(endMenus, 1);
    EXPECT_EQ(GameData::mission, 2);
}

}  // namespace
}  // namespace rv::test
