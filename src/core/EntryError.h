#pragma once
// Raised when a data entry is read with the wrong tag or a dictionary lacks a key: content and
// code disagree about a value.
#include <stdexcept>
#include <string>

namespace rv {

class EntryError : public std::runtime_error {
public:
    explicit EntryError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace rv
