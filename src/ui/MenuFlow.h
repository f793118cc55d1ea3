#pragma once
// Where the menus and end panels send the player: moves between screens and levels that the
// game's flow above the interface makes. Set by the game's wiring.
namespace rv {

class MenuFlow {
public:
    virtual ~MenuFlow() = default;

    // From the menu into the mission `GameData::mission`.
    virtual void EndMenu() = 0;
    // Straight into the next story mission, and straight into the mode choice.
    virtual void ContinueGame() = 0;
    virtual void ContinueBattle() = 0;
    virtual void BackToShop() = 0;
    // Leaves the level for the menu.
    virtual void QuitGame() = 0;
};

}  // namespace rv
