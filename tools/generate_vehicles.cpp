// Build-time generator of the vehicle models: reads the committed model description and writes
// one template per model (Prefabs/Vehicles/<model>_Prefab.json) below the given content folder.
// Usage: generate_vehicles <Models.txt> <output content folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "missions/city/DescriptionFile.h"
#include "vehicles/VehicleModelBuilder.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate_vehicles <Models.txt> <output content folder>\n");
        return 2;
    }
    try {
        const std::string text = rv::DescriptionFile::Read(argv[1], "the vehicle models");
        const auto templates = rv::VehicleModelBuilder::Build(text, argv[1]);
        fs::path folder = fs::path(argv[2]) / "Prefabs" / "Vehicles";
        fs::create_directories(folder);
        for (const auto& [name, json] : templates) {
            fs::path out = folder / (name + "_Prefab.json");
            if (!rv::DescriptionFile::WriteAtomically(out.string(), json)) {
                std::fprintf(stderr, "generate_vehicles: cannot write %s\n", out.string().c_str());
                return 1;
            }
        }
        std::printf("generate_vehicles: %zu vehicle models written to %s\n", templates.size(), folder.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
