// The game-over and end-game reveals: what shows when, the comment drawn from 1 to 5, and the
// closing comments changing every 12 s.
#include "ui/EndGamePanel.h"
#include "ui/GameOverPanel.h"
#include "ui/MenuPanelsFixture.h"

namespace rv::test {
namespace {

class EndPanelsTest : public MenuPanelsTest {};

TEST_F(EndPanelsTest, GameOverRevealsHeaderCommentThenButtons) {
    SceneObject* root = Make("UI/GameOverPanel");
    root->SetActive(true);
    EXPECT_TRUE(Shown(root, "Background"));
    EXPECT_TRUE(Shown(root, "Header"));
    EXPECT_FALSE(Shown(root, "Comment"));
    Seconds(1.55);
    EXPECT_TRUE(Shown(root, "Comment"));
    const std::string comment = PanelTools::GetText(*root, "Comment");
    bool known = false;
    // The draw is random, so a match with any of the five texts will do; |= keeps a match found in
    // an earlier turn.
    for (int i = 1; i <= 5; ++i) known |= comment == XLocalization::Get("GameOverComment" + std::to_string(i) + "Text");
    EXPECT_TRUE(known) << comment;
    EXPECT_FALSE(Shown(root, "RetryButton"));
    Seconds(1.0);
    EXPECT_TRUE(Shown(root, "RetryButton"));
    EXPECT_TRUE(Shown(root, "QuitButton"));
    EXPECT_FALSE(root->GetComponent<GameOverPanel>()->revealRunning());
}

TEST_F(EndPanelsTest, EndGameCommentsChangeEveryTwelveSeconds) {
    SceneObject* root = Make("UI/EndGamePanel");
    auto* panel = root->GetComponent<EndGamePanel>();
    root->SetActive(true);
    EXPECT_TRUE(Shown(root, "Background"));
    Seconds(3.05);
    EXPECT_TRUE(Shown(root, "Header"));
    EXPECT_FALSE(Shown(root, "Content"));
    Seconds(6.0);  // 9.05 s: the comments have started
    EXPECT_EQ(panel->comment(), 1);
    EXPECT_EQ(PanelTools::GetText(*root, "Comment"), XLocalization::Get("EndGameComment1Text"));
    EXPECT_FALSE(Shown(root, "EndGameBackButton"));
    // 15.05 s in all: late enough for the button, while the first comment has not yet had its 12
    // s.
    Seconds(6.0);
    EXPECT_TRUE(Shown(root, "EndGameBackButton"));
    Seconds(6.0);  // 21.05 s
    EXPECT_EQ(panel->comment(), 2);
    // With a start at 9 s the changes fall at 21, 33, 45, 57 and 69 s, so this wait ends at 69.05
    // s, just after the wrap from 5 back to 1.
    Seconds(48.0);  // four more turns: 3, 4, 5, then 1 again
    EXPECT_EQ(panel->comment(), 1);
}

}  // namespace
}  // namespace rv::test
