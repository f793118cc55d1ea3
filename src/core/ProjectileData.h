/*
 * Holds the values of one shot, with defaults for an entry that leaves keys out, and maps text
 * keys to members through DescribeFields. The references to target and sender are not in that
 * table, so they stay empty until code sets them.
 */
#pragma once
// The parameters of one shot. Member names are the keys of a "Projectiles" content entry; the
// launcher then sets where it starts, where it aims, who sent it and at whom.
#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rv {

struct ProjectileData {
    std::string prefab;
    Vector3 startPosition = Vector3::zero();
    Vector3 endPosition = Vector3::zero();
    Vector3 position = Vector3::zero();
    float speed = 0.0f;
    Vector3 direction = Vector3::zero();
    float damage = 0.0f;
    // Strength and its source value are separate keys, as are the two lifetimes below: an entry
    // that sets lifetime to 5 alone leaves sourceLifeTime at 3.
    float strength = 1.0f;
    float sourceStrength = 1.0f;
    float lifetime = 3.0f;
    float sourceLifeTime = 3.0f;
    float lifePercentage = 1.0f;
    // An entry without these keys keeps the word None, which is not an empty string, so a test for
    // emptiness would miss it.
    std::string sound = "None";
    std::string trail = "None";
    std::string explosion = "None";
    std::string areaDamage = "None";
    Ref<SceneObject> target;
    Ref<SceneObject> sender;

    // A new member can be set by key once it has a line here.
    static void DescribeFields(FieldTable& f) {
        f.Add("prefab", &ProjectileData::prefab)
            .Add("startPosition", &ProjectileData::startPosition)
            .Add("endPosition", &ProjectileData::endPosition)
            .Add("position", &ProjectileData::position)
            .Add("speed", &ProjectileData::speed)
            .Add("direction", &ProjectileData::direction)
            .Add("damage", &ProjectileData::damage)
            .Add("strength", &ProjectileData::strength)
            .Add("sourceStrength", &ProjectileData::sourceStrength)
            .Add("lifetime", &ProjectileData::lifetime)
            .Add("sourceLifeTime", &ProjectileData::sourceLifeTime)
            .Add("lifePercentage", &ProjectileData::lifePercentage)
            .Add("sound", &ProjectileData::sound)
            .Add("trail", &ProjectileData::trail)
            .Add("explosion", &ProjectileData::explosion)
            .Add("areaDamage", &ProjectileData::areaDamage);
    }
};

}  // namespace rv
