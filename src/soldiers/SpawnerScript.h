#pragma once
// Creates soldiers in waves at random spawn points: the next wave starts a while after every
// soldier of the last one has died.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class SpawnerScript : public Component {
public:
    // One entry per wave: the soldier templates of that wave, separated by commas.
    std::vector<std::string> waves;
    std::vector<Vector3> spawnPoints;
    int currentWave = 0;
    int enemiesLeft = 0;
    bool spawnerActive = true;
    float timeTilNextWave = 0.0f;
    float timeBeforeFirstWave = 1.0f;
    float timeBetweenWaves = 3.0f;
    float spawnPointDiameter = 10.0f;

    static void DescribeFields(FieldTable& f);
    void Start() override;
    void Update() override;

    void StartWave();
    void AgentDied();
    void EndWave();
    // The templates of wave `index`.
    std::vector<std::string> WaveAgents(int index) const;

private:
    bool warnedNoPoints_ = false;
};

}  // namespace rv
