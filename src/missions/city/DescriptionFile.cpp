/*
 * Reads a whole description file into a string, byte for byte, and throws a ContentError when the
 * file cannot be opened.
 */
#include "missions/city/DescriptionFile.h"

#include <fstream>
#include <sstream>

#include "platform/core/ContentError.h"

namespace rv {

std::string DescriptionFile::Read(const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "cannot open the " + what);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace rv
