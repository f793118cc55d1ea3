#pragma once
// Connects the battle soldiers to the layers below that call into them: the damage entry through
// which the game's shots and blasts reach a soldier's hit box.
namespace rv {

class SoldierWiring {
public:
    SoldierWiring() = delete;
    static void Connect();
};

}  // namespace rv
