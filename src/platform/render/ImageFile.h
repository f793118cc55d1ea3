#pragma once
// Decodes a PNG picture into RGBA8 pixels. A file that is not a whole PNG, claims chunks larger
// than itself or more than kMaxSide pixels a side is refused with a ContentError naming the file,
// before any pixel memory is asked for.
#include <string>
#include <string_view>
#include <vector>

namespace rv {

class ImageFile {
public:
    static constexpr int kMaxSide = 8192;
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
    };
    static Pixels Decode(std::string_view bytes, const std::string& file);
};

}  // namespace rv
