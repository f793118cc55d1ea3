// Checks the shipped data texts: every key the game reads at start-up, every shared section, and
// that the saved keys survive a write and a read. Prints each fault; exits 1 when there is one.
//   check_content [content folder]
#include <cstdio>
#include <string>

#include "tooling/ContentChecker.h"
#include "platform/scene/Resources.h"

int main(int argc, char** argv) {
    rv::Resources resources(rv::Resources::DefaultRoots(argc > 1 ? argv[1] : ""));
    std::optional<std::string> globals = resources.ReadText("Data/Globals.txt");
    std::optional<std::string> shared = resources.ReadText("Data/Shared.txt");
    if (!globals || !shared) {
        std::fprintf(stderr, "check_content: Data/%s.txt not found below %s\n", globals ? "Shared" : "Globals",
                     resources.roots().empty() ? "?" : resources.roots().front().c_str());
        return 1;
    }
    std::vector<std::string> faults = rv::ContentChecker::CheckTexts(*globals, *shared, "Data/Globals.txt", "Data/Shared.txt");
    for (const std::string& fault : faults) std::fprintf(stderr, "check_content: %s\n", fault.c_str());
    std::printf("check_content: %zu fault%s in the data texts\n", faults.size(), faults.size() == 1 ? "" : "s");
    return faults.empty() ? 0 : 1;
}
