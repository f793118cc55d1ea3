#pragma once
// What a character keeps of its moving ground's velocity when it leaves it.
namespace rv {

enum class MovementTransferOnJump { None = 0, InitTransfer = 1, PermaTransfer = 2, PermaLocked = 3 };

}  // namespace rv
