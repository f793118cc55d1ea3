#pragma once
// One burst's area damage: a sphere growing from `start` to `end` radius over `lifeTime` seconds
// while its damage falls from `damage` to 0. Member names are the keys of an "AreaDamage" entry.
#include "platform/math/Vector3.h"
#include "platform/scene/FieldTable.h"

namespace rv {

struct AreaDamageData {
    Vector3 position = Vector3::zero();
    float damage = 10.0f;
    float sourceDamage = 10.0f;
    float strength = 5.0f;
    float start = 3.0f;
    float end = 15.0f;
    float radius = 3.0f;
    float size = 0.0f;
    float lifeTime = 0.3f;
    float sourceLifeTime = 0.3f;
    float lifePercentage = 1.0f;

    static void DescribeFields(FieldTable& f) {
        f.Add("position", &AreaDamageData::position)
            .Add("damage", &AreaDamageData::damage)
            .Add("sourceDamage", &AreaDamageData::sourceDamage)
            .Add("strength", &AreaDamageData::strength)
            .Add("start", &AreaDamageData::start)
            .Add("end", &AreaDamageData::end)
            .Add("radius", &AreaDamageData::radius)
            .Add("size", &AreaDamageData::size)
            .Add("lifeTime", &AreaDamageData::lifeTime)
            .Add("sourceLifeTime", &AreaDamageData::sourceLifeTime)
            .Add("lifePercentage", &AreaDamageData::lifePercentage);
    }
};

}  // namespace rv
