#pragma once
// Fonts by face name and pixel size, opened once. Faces come from the system's DejaVu folder
// (fonts-dejavu-core) unless RAVOZI_FONT_DIR or SetDirectory points elsewhere.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/Font.h"

namespace rv {

class FontLibrary {
public:
    static constexpr const char* kDefaultFace = "DejaVuSans";
    FontLibrary();
    void SetDirectory(std::string directory) { directory_ = std::move(directory); }
    const std::string& directory() const { return directory_; }
    // Null (logged once per face) when the face cannot be opened.
    const Font* Get(const std::string& face, int pixelSize);

private:
    std::string directory_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
    std::map<std::string, bool> failed_;
    std::map<std::string, std::shared_ptr<const std::string>> faces_;  // each file read once, shared by its sizes
};

}  // namespace rv
