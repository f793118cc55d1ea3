#include "platform/render/ImageFile.h"

#include <limits>

#include <stb_image.h>

#include "platform/core/ContentError.h"
#include "platform/core/Str.h"

namespace rv {

ImageFile::Pixels ImageFile::Decode(std::string_view bytes, const std::string& file) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ContentError(file, "", "the picture file is too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        throw ContentError(file, "", Str("not a readable picture (", stbi_failure_reason(), ")"));
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        throw ContentError(file, "", Str("a ", width, "x", height, " picture is larger than ", kMaxSide, " pixels a side"));
    unsigned char* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!decoded) throw ContentError(file, "", Str("not a readable picture (", stbi_failure_reason(), ")"));
    Pixels out;
    out.width = width;
    out.height = height;
    out.rgba.assign(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(decoded);
    return out;
}

}  // namespace rv
