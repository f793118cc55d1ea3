#pragma once
// An entry of the global settings that does not fit its key (missing, or another tag): the read
// error with the key it came from, so the caller can point at the key's line in its text.
#include <string>

#include "core/EntryError.h"

namespace rv {

class GlobalKeyError : public EntryError {
public:
    GlobalKeyError(std::string key, const std::string& message)
        : EntryError(key + ": " + message), key_(std::move(key)) {}
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

}  // namespace rv
