#pragma once
// Reading a committed description text (the city's, the missions') for the build-time generators.
#include <string>

namespace rv {

class DescriptionFile {
public:
    DescriptionFile() = delete;
    // The whole text of `path`; a file that cannot be opened is a ContentError naming it and `what`.
    static std::string Read(const std::string& path, const std::string& what);
};

}  // namespace rv
