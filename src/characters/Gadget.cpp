#include "characters/Gadget.h"

#include "characters/CharacterLinks.h"
#include "core/AudioManager.h"
#include "core/Scripts.h"

namespace rv {

void Gadget::Initialize(CharacterData& aCharacterData, std::vector<std::unique_ptr<Weapon>>& aWeaponArray) {
    type = ClassName();
    if (CharacterLinks::missionAttemptTime) activationTime = CharacterLinks::missionAttemptTime();
    else CharacterLinks::ReportMissing("missionAttemptTime");
    InitializeSpecific(aCharacterData, aWeaponArray);
}

void Gadget::PlaySound(const std::string& aSound) {
    if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX(aSound);
}

}  // namespace rv
