#pragma once
// How a UI tween repeats: once and stop, loop from the start, or swing back and forth.
namespace rv {

enum class XTweenerStyle : int { Once = 0, Loop = 1, PingPong = 2 };

}  // namespace rv
