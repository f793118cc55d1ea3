#pragma once
// Raised when the preference store cannot be opened or written at all (no folder, no permission,
// another process holding it). A damaged store is not an error: it is moved aside and replaced.
#include <stdexcept>
#include <string>

namespace rv {

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace rv
