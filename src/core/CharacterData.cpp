/*
 * Ties the text keys of a character entry to the members of CharacterData, so generic code can
 * reach them by name through the field table.
 */
#include "core/CharacterData.h"

namespace rv {

void CharacterData::DescribeFields(FieldTable& f) {
    // The strings are data keys: renaming one here stops existing entries that use the old name
    // from reaching the member. A new member needs its own Add to be reachable by name.
    f.Add("AI", &CharacterData::AI)
        .Add("AIData", &CharacterData::AIData)
        .Add("name", &CharacterData::name)
        .Add("playerDead", &CharacterData::playerDead)
        .Add("prefab", &CharacterData::prefab)
        .Add("weapon", &CharacterData::weapon)
        .Add("explosive", &CharacterData::explosive)
        .Add("power", &CharacterData::power)
        .Add("health", &CharacterData::health)
        .Add("maxHealth", &CharacterData::maxHealth)
        .Add("healthAsPercentage", &CharacterData::healthAsPercentage)
        .Add("bulletTimeAsPercentage", &CharacterData::bulletTimeAsPercentage)
        .Add("godMode", &CharacterData::godMode)
        .Add("autoAim", &CharacterData::autoAim)
        .Add("speed", &CharacterData::speed)
        .Add("jumpHeight", &CharacterData::jumpHeight)
        .Add("score", &CharacterData::score)
        .Add("spawners", &CharacterData::spawners)
        .Add("pickUps", &CharacterData::pickUps);
}

}  // namespace rv
