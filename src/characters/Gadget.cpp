/*
 * Prepares a gadget's common state before its own InitializeSpecific, and plays its sounds if
 * there is an audio manager.
 */
#include "characters/Gadget.h"

#include "characters/CharacterLinks.h"
#include "characters/CharacterMission.h"
#include "core/AudioManager.h"
#include "core/Scripts.h"

namespace rv {

void Gadget::Initialize(CharacterData& aCharacterData, std::vector<std::unique_ptr<Weapon>>& aWeaponArray) {
    type = ClassName();
    // Without a mission activationTime keeps its earlier value, and initialisation still goes on.
    if (CharacterMission* m = CharacterLinks::mission) activationTime = m->MissionAttemptTime();
    else CharacterLinks::ReportMissing("missionAttemptTime");
    InitializeSpecific(aCharacterData, aWeaponArray);
}

void Gadget::PlaySound(const std::string& aSound) {
    if (auto* audio = Scripts::audioManager.get()) audio->PlaySFX(aSound);
}

}  // namespace rv
