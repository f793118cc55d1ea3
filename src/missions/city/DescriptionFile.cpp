/*
 * Reads whole description texts, and writes generated ones through a temporary file beside the
 * target.
 */
#include "missions/city/DescriptionFile.h"

#include <filesystem>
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

bool DescriptionFile::WriteAtomically(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary);
        file << text;
        if (!file.flush()) return false;
    }
    // The inner block has closed the stream by now, because some platforms refuse to rename a file
    // that is still open.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace rv
