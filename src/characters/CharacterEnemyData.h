#pragma once
// An enemy's AI tuning: how far it strays from its post and at what distance it engages. Member
// names are the keys of a "CharactersAIData" content entry.
#include "platform/scene/FieldTable.h"

namespace rv {

struct CharacterEnemyData {
    float homeRadius = 50.0f;
    float attackRadius = 10.0f;
    // Taken right after the record is filled; the AI restores attackRadius from it.
    float sourceAttackRadius = 10.0f;

    static void DescribeFields(FieldTable& f) {
        f.Add("homeRadius", &CharacterEnemyData::homeRadius)
            .Add("attackRadius", &CharacterEnemyData::attackRadius)
            .Add("sourceAttackRadius", &CharacterEnemyData::sourceAttackRadius);
    }
};

}  // namespace rv
