#pragma once
// The menu windows, each kept as a template under "UIInterface/" with the type's own name.
namespace rv {

enum class UIType : int {
    UnKnown = 0,
    StartGame = 1,
    GameMenu = 2,
    Loading = 3,
    MapChoosePlane = 4,
    ShopPlane = 5,
    Setting = 6,
    MoreGame = 7,
    LeaderBoard = 8,
    SelfProfile = 9,
};

}  // namespace rv
