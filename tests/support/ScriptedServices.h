#pragma once
// The game's manager of the game service over the scripted stand-in, with a clock for pumping
// its answers, for tests of what the game does with the service's answers.
#include <memory>

#include "platform/services/GameService.h"
#include "platform/services/ScriptedGameServiceBackend.h"
#include "progress/PlayGamesServicesManager.h"

namespace rv::test {

struct ScriptedServices {
    ScriptedServices() {
        auto backend = std::make_unique<ScriptedGameServiceBackend>();
        scripted = backend.get();
        service = std::make_unique<GameService>(std::move(backend), 5.0);
        manager = std::make_unique<PlayGamesServicesManager>(*service);
    }
    // One pump a tenth of a second after the last.
    void Pump() { service->Pump(clock += 0.1); }

    ScriptedGameServiceBackend* scripted = nullptr;
    std::unique_ptr<GameService> service;
    std::unique_ptr<PlayGamesServicesManager> manager;
    double clock = 0.0;
};

}  // namespace rv::test
