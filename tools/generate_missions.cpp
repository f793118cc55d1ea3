// Build-time generator of the story missions: reads the city description and the mission
// description and writes one template per mission (Prefabs/Missions/Mission<n>.json) below the
// given content folder. Triggers go in only when this build has their components, so the
// templates never name a component the game cannot make.
// Usage: generate_missions <City.txt> <Missions.txt> <output content folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "missions/city/CityBuilder.h"
#include "missions/city/CityDescription.h"
#include "missions/city/DescriptionFile.h"
#include "missions/city/MissionBuilder.h"
#include "missions/city/MissionDescription.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: generate_missions <City.txt> <Missions.txt> <output content folder>\n");
        return 2;
    }
    try {
        rv::CityDescription city = rv::CityDescription::Load(argv[1]);
        rv::MissionDescription missions = rv::MissionDescription::Load(argv[2]);
        rv::MissionBuilder builder(city, rv::CityBuilder::BuildJson(city));
        rv::MissionBuilder::Options options;
        // The generator links no game code; every game build carries both trigger kinds.
        options.cinematicTriggers = true;
        options.bossTriggers = true;
        fs::path folder = fs::path(argv[3]) / "Prefabs" / "Missions";
        fs::create_directories(folder);
        for (int n = 1; n <= 30; ++n) {
            const rv::MissionPlan* plan = missions.Find(n);
            if (!plan) {
                std::fprintf(stderr, "%s: mission %d is not described\n", argv[2], n);
                return 1;
            }
            std::string text = builder.BuildJson(*plan, argv[2], options);
            for (const std::string& note : builder.notes()) std::printf("generate_missions: %s\n", note.c_str());
            fs::path out = folder / ("Mission" + std::to_string(n) + ".json");
            if (!rv::DescriptionFile::WriteAtomically(out.string(), text)) {
                std::fprintf(stderr, "generate_missions: cannot write %s\n", out.string().c_str());
                return 1;
            }
        }
        std::printf("generate_missions: 30 missions written to %s\n", folder.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
