#pragma once
// What the hero tells the battle controller, which sits above the characters.
namespace rv {

class CharacterBattle {
public:
    virtual ~CharacterBattle() = default;

    // The hero died in a battle.
    virtual void HeroDied() = 0;
};

}  // namespace rv
