#pragma once
// Raised for bad content: the message names the file and where in it the fault is.
#include <stdexcept>
#include <string>

namespace rv {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& where, const std::string& what)
        : std::runtime_error(file + (where.empty() ? "" : ": " + where) + ": " + what), file_(file), where_(where) {}
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }

private:
    std::string file_;
    std::string where_;
};

}  // namespace rv
