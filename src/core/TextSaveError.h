#pragma once
// Raised by the data-text writer when it is given no save list, an empty dictionary, or a value
// the text format cannot carry (it would read back as something else).
#include <stdexcept>
#include <string>

namespace rv {

class TextSaveError : public std::runtime_error {
public:
    explicit TextSaveError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace rv
