// The shipped interface canvas: what is shown once it is created, the seven fades with their
// tweens, the cinematic bars, the achievement pop-up and the pause and confirmation buttons the
// commands are named after, the top layers drawn over every panel, and texts in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/GameStatics.h"
#include "core/Data.h"
#include "flow/InterfaceScript.h"
#include "core/Scripts.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FrameRunner.h"
#include "ui/XLocalize.h"
#include "ui/XTweenAlpha.h"
#include "ui/XTweenHeight.h"
#include "platform/core/BuildPaths.h"

namespace rv::test {
namespace {

// Instantiates the shipped interface template in a bare world and checks the names, components and
// layer order that the game code relies on, so that an edit to the content cannot silently break a
// lookup. Most checks go through At, which resolves a path below the canvas, and read the state
// right after creation without running a frame. LanguageKeys supports the last test: it collects
// the part before the first " = " of each line in a language file, skips lines without that
// separator, and gives an empty set when the file cannot be opened.
std::set<std::string> LanguageKeys(const std::string& language) {
    std::ifstream in(std::string(RAVOZI_SOURCE_DIR) + "/content/Localization/" + language + ".txt");
    std::set<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        size_t cut = line.find(" = ");
        if (cut != std::string::npos) keys.insert(line.substr(0, cut));
    }
    return keys;
}

class InterfaceTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::ResetToDefaults();
        // Set before the canvas is instantiated, so that the interface finds a level visit from
        // its first step on.
        Data::scene = "Level";
        world.SetResources(&resources);
        // Without a persistent boot object the interface would deactivate itself on creation, and
        // the checks of shown layers would fail.
        world.MarkPersistent(world.CreateObject("StartUp"));
        canvas = resources.LoadTemplate("UI/Interface")->Instantiate(world);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use canvas and
        // ui without checking them again.
        ASSERT_TRUE(canvas);
        ui = canvas->GetComponent<InterfaceScript>();
        ASSERT_TRUE(ui);
    }
    void TearDown() override {
        GameStatics::ResetToDefaults();
    }
    // Finds inactive objects as well as active ones, and returns null for a path that does not
    // exist. Callers therefore assert the result before using it, which also names the missing
    // part in the output.
    SceneObject* At(const std::string& path) {
        Transform* t = canvas->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }

    // Declared before the world, which keeps a pointer to it: members are destroyed in reverse
    // order, so the resources outlive the world.
    Resources resources{{std::string(RAVOZI_SOURCE_DIR) + "/content", std::string(RAVOZI_GENERATED_DIR)}};
    World world{4};
    SceneObject* canvas = nullptr;
    InterfaceScript* ui = nullptr;
};

TEST_F(InterfaceTemplateTest, CreatedShowsOnlyTheAlwaysOnLayers) {
    for (const char* on : {"EventSystem", "FadePanel", "OverlayPanel", "AchievementPanel"}) {
        ASSERT_TRUE(At(on)) << on;
        EXPECT_TRUE(At(on)->activeSelf()) << on;
    }
    for (const char* off : {"PausePanel", "ConfirmationPanel", "OptionsPanel", "TipsPanel"}) {
        ASSERT_TRUE(At(off)) << off;
        EXPECT_FALSE(At(off)->activeSelf()) << off;
    }
}

TEST_F(InterfaceTemplateTest, SevenFadesEachWithItsTween) {
    struct FadeCase {
        const char* name;
        // The alpha the tween ends at: 0 leaves the screen clear, 1 leaves it covered.
        float to;
        float atLeast;  // the wait its screen change makes
    };
    for (const FadeCase& c : {FadeCase{"FadeInMenu", 0, 0.1f}, FadeCase{"FadeInGame", 0, 0.1f},
                              FadeCase{"FadeOutMenu", 1, 1.0f}, FadeCase{"FadeOutGame", 1, 0.9f},
                              FadeCase{"FadeInBack", 0, 0.1f}, FadeCase{"FadeWhiteFlash", 0, 0.1f},
                              FadeCase{"FadeWhiteShort", 0, 0.1f}}) {
        SCOPED_TRACE(c.name);
        SceneObject* fade = At(std::string("FadePanel/") + c.name);
        ASSERT_TRUE(fade);
        EXPECT_FALSE(fade->activeSelf());
        ASSERT_TRUE(fade->GetComponent<Image>());
        auto* tween = fade->GetComponent<XTweenAlpha>();
        ASSERT_TRUE(tween);
        EXPECT_FLOAT_EQ(tween->to, c.to);
        // Fade hides its object when the tween time is over, so a tween shorter than the wait
        // would uncover the old screen before the change. FadeOutMenu, for example, must last at
        // least 1.0 s.
        EXPECT_GE(tween->duration, c.atLeast);
        // UI tweens run in real time, so a fade plays through a slowed or paused game.
        EXPECT_TRUE(tween->ignoreTimescale);
    }
    ui->Fade("FadeWhiteFlash");
    EXPECT_TRUE(At("FadePanel/FadeWhiteFlash")->activeSelf());
}

// The names here are a contract between the template and the code that searches for them. Renaming
// or moving one in the content needs the same change in the code and in this list.
TEST_F(InterfaceTemplateTest, PartsTheFlowLooksFor) {
    for (const char* bars : {"OverlayPanel/BarsIn/TopBar", "OverlayPanel/BarsIn/BottomBar", "OverlayPanel/BarsOut/TopBar",
                             "OverlayPanel/BarsOut/BottomBar"}) {
        ASSERT_TRUE(At(bars)) << bars;
        EXPECT_TRUE(At(bars)->GetComponent<XTweenHeight>()) << bars;
    }
    for (const char* text : {"Header", "Description", "Progress"}) {
        SceneObject* o = At(std::string("AchievementPanel/Achievement/") + text);
        ASSERT_TRUE(o) << text;
        EXPECT_TRUE(o->GetComponent<Text>()) << text;
    }
    ASSERT_TRUE(At("AchievementPanel/Achievement/Icon"));
    EXPECT_TRUE(At("AchievementPanel/Achievement/Icon")->GetComponent<Image>());
    ASSERT_TRUE(At("TipsPanel/TipsText"));
    EXPECT_TRUE(At("TipsPanel")->GetComponent<XTweenHeight>());
    EXPECT_TRUE(At("TipsPanel/TipsText")->GetComponent<XTweenAlpha>());
    for (const char* button : {"PauseResumeButton", "RetryButton", "PauseQuitButton", "ConfirmationYesButton",
                               "ConfirmationNoButton", "AudioToggleButton"}) {
        // Searched at any depth, unlike the paths above, because only the name of a button matters
        // and it may move within its panel.
        Transform* t = canvas->transform().FindDeep(button);
        ASSERT_TRUE(t) << button;
        EXPECT_TRUE(t->gameObject()->GetComponent<Button>()) << button;
    }
    // Called only after the parts have been asserted. No frame runs in between, so both calls must
    // show their panel immediately.
    ui->DisplayAchievement(4);
    EXPECT_TRUE(At("AchievementPanel/Achievement")->activeSelf());
    ui->ShowTips("NotEnoughCash");
    EXPECT_TRUE(At("TipsPanel")->activeSelf());
}

TEST_F(InterfaceTemplateTest, TopLayersDrawOverEveryPanel) {
    // The order is read after one frame, so that anything the interface changes in its first step
    // is included.
    RunFrames(world, 1);
    const auto& children = canvas->transform().children();
    // Also guards the loop below: with fewer than six children the unsigned subtraction would wrap
    // round to a huge index.
    ASSERT_GE(children.size(), 6u);
    std::vector<std::string> last;
    // Later siblings are drawn over earlier ones, so the last six names, read in order, are the
    // layers from lowest to topmost.
    for (size_t i = children.size() - 6; i < children.size(); ++i) last.push_back(children[i]->gameObject()->name());
    // The notice that progress is not being saved stays visible over everything, fades included.
    EXPECT_EQ(last, (std::vector<std::string>{"OptionsPanel", "TipsPanel", "AchievementPanel", "OverlayPanel", "FadePanel",
                                              "SaveNotice"}));
    EXPECT_TRUE(children.back()->gameObject()->activeSelf());
}

TEST_F(InterfaceTemplateTest, EveryTextOfTheLayersInBothLanguages) {
    std::set<std::string> english = LanguageKeys("English (US)");
    std::set<std::string> portuguese = LanguageKeys("Portuguese (BR)");
    // An unreadable file gives an empty set, and this stops the test with one clear failure
    // instead of one for each text.
    ASSERT_FALSE(english.empty());
    int checked = 0;
    // These panels are hidden after creation, so the search has to include inactive children (the
    // true argument) to find any of their texts.
    for (const char* panel : {"PausePanel", "ConfirmationPanel", "OptionsPanel"})
        for (XLocalize* text : At(panel)->GetComponentsInChildren<XLocalize>(true)) {
            ++checked;
            EXPECT_TRUE(english.count(text->Key)) << text->Key;
            EXPECT_TRUE(portuguese.count(text->Key)) << text->Key;
        }
    // Keeps the test from passing on an empty search; the lower bound leaves room for more texts
    // to be added.
    EXPECT_GE(checked, 8);
}

}  // namespace
}  // namespace rv::test
