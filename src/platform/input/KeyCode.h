#pragma once
// The keys game rules ask for by name, so game code needs no SDL header. The values are the key
// positions RawInput keeps its table by (SDL scancodes; RawInput.cpp checks they agree).
namespace rv {

enum class KeyCode : int {
    M = 16,
    P = 19,
    Escape = 41,
    Back = 270,  // the phone's back key
};

}  // namespace rv
