#pragma once
// What a prize of the lucky draw pays.

namespace rv {

enum class SignInGiftType { Coin = 0, Grenade = 1, MedicalBag = 2, Gun = 3, Character = 4 };

}  // namespace rv
