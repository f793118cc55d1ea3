#pragma once
// Reading a committed description text (the city's, the missions', the vehicle models') and writing
// what the build-time generators make of it.
#include <string>

namespace rv {

class DescriptionFile {
public:
    DescriptionFile() = delete;
    // The whole text of `path`; a file that cannot be opened is a ContentError naming it and `what`.
    static std::string Read(const std::string& path, const std::string& what);
    // Writes a generated file under a temporary name first, so a failed run never leaves half a
    // file behind; false when it could not be written.
    static bool WriteAtomically(const std::string& path, const std::string& text);
};

}  // namespace rv
