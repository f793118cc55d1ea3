/*
 * Runs a list of soldier waves one after another, with a pause before the first and between the
 * rest. Update counts the pause down and calls StartWave, which creates the soldiers named in the
 * current entry and gives each one that has a BaseScript a pointer back to this spawner. AgentDied
 * must then arrive once for each soldier created, because enemiesLeft alone decides when EndWave
 * moves on to the next entry.
 */
#include "soldiers/SpawnerScript.h"

#include "core/Loader.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "soldiers/BaseScript.h"

namespace rv {

RV_COMPONENT_KIND(SpawnerScript);

void SpawnerScript::DescribeFields(FieldTable& f) {
    f.Add("waves", &SpawnerScript::waves)
        .Add("spawnPoints", &SpawnerScript::spawnPoints)
        .Add("spawnerActive", &SpawnerScript::spawnerActive)
        .Add("timeBeforeFirstWave", &SpawnerScript::timeBeforeFirstWave)
        .Add("timeBetweenWaves", &SpawnerScript::timeBetweenWaves)
        .Add("spawnPointDiameter", &SpawnerScript::spawnPointDiameter);
}

void SpawnerScript::Start() { timeTilNextWave = timeBeforeFirstWave; }

// An index outside the list gives no agents. Spaces around a name are trimmed and empty names
// skipped, so "a, b,,c" gives a, b and c.
std::vector<std::string> SpawnerScript::WaveAgents(int index) const {
    std::vector<std::string> agents;
    if (index < 0 || index >= static_cast<int>(waves.size())) return agents;
    const std::string& list = waves[static_cast<size_t>(index)];
    size_t start = 0;
    // start may equal the size, after a trailing comma or for an empty entry; substr then gives an
    // empty name, and the next step ends the loop.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(start, end - start);
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (!name.empty()) agents.push_back(name);
        start = end + 1;
    }
    return agents;
}

void SpawnerScript::Update() {
    // The timer goes on falling below zero while a wave is alive, so enemiesLeft is what holds the
    // next wave back until EndWave sets the pause again.
    if (spawnerActive && timeTilNextWave < 0.0f && enemiesLeft < 1 && currentWave < static_cast<int>(waves.size())) StartWave();
    timeTilNextWave -= time().deltaTime();
}

void SpawnerScript::StartWave() {
    if (spawnPoints.empty()) {
        // Nowhere to put them: say so once instead of drawing from an empty list.
        if (!warnedNoPoints_) Log::Error("SpawnerScript", Str(gameObject()->name(), " has waves but no spawn points: nothing is spawned"));
        warnedNoPoints_ = true;
        spawnerActive = false;
        return;
    }
    for (const std::string& path : WaveAgents(currentWave)) {
        const Vector3& point = spawnPoints[static_cast<size_t>(random().Range(0, static_cast<int>(spawnPoints.size())))];
        const float u1 = random().Value();
        const float u2 = random().Value();
        // Scatters the soldier over a square centred on the point, at the point's own height: with
        // a diameter of 10, u1 = 0.9 moves it 4 along x.
        const Vector3 at = point + Vector3{(u1 - 0.5f) * spawnPointDiameter, 0.0f, (u2 - 0.5f) * spawnPointDiameter};
        auto t = Loader::FindTemplate(world(), path);
        SceneObject* o = t ? t->Instantiate(world(), at, transform().rotation()) : nullptr;
        if (!o) {
            Log::Error("SpawnerScript", Str(gameObject()->name(), ": no soldier template \"", path, "\" in wave ", currentWave));
            continue;
        }
        if (BaseScript* b = o->GetComponent<BaseScript>()) b->SetWaveSpawner(this);
        // Counted only once it exists, so a missing template does not leave the wave waiting for a
        // death that cannot come.
        ++enemiesLeft;
    }
    // A wave whose every template was missing would never end on a death.
    if (enemiesLeft < 1) EndWave();
}

void SpawnerScript::AgentDied() {
    --enemiesLeft;
    if (enemiesLeft <= 0) EndWave();
}

void SpawnerScript::EndWave() {
    timeTilNextWave = timeBetweenWaves;
    ++currentWave;
}

}  // namespace rv
