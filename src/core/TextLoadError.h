#pragma once
// Raised by the data-text reader. The reader's own message comes first, then the text's name and
// the line, so a content author can go straight to the fault.
#include <string>

#include "platform/core/ContentError.h"

namespace rv {

class TextLoadError : public ContentError {
public:
    TextLoadError(const std::string& message, const std::string& textName, int line)
        : ContentError(textName, "line " + std::to_string(line), message),
          message_(message),
          line_(line),
          full_(message + " (" + textName + ", line " + std::to_string(line) + ")") {}
    const char* what() const noexcept override { return full_.c_str(); }
    // The reader's message alone.
    const std::string& message() const { return message_; }
    int line() const { return line_; }

private:
    std::string message_;
    int line_;
    std::string full_;
};

}  // namespace rv
