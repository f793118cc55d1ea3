#pragma once
// Returns a pooled effect to its pool once every particle system below it has finished.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace rv {

class ParticleSystem;

class DestroyOnParticlesDone : public Component {
public:
    // Remembers the pool, makes the systems play once, and tints blood effects by the blood
    // colour setting (1 red, otherwise green).
    void Initialize(const std::string& aPrefab, int bloodColor = 0);
    void Update() override;
    const std::string& prefab() const { return prefab_; }

private:
    std::string prefab_;
    bool initialized_ = false;
    std::vector<ParticleSystem*> particleScratch_;
};

}  // namespace rv
