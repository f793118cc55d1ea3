#pragma once
// The saved-game slots of a cloud folder. Every install writes only its own copy of a slot
// ("<slot>.<writer>.slot"), so a file-sync tool mirroring the folder never has two machines
// writing one file; opening a slot reads every copy and keeps the newest (highest version, then
// the later save, then the writer id). A copy is written whole or not at all: a temporary file,
// flushed to disk, renamed over the old copy, and the folder flushed. A copy that does not read
// back (torn by a tool, cut short, bad checksum) is logged and passed over.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/GameSlotInfo.h"

namespace rv {

class CloudSlotFolder {
public:
    static constexpr std::string_view kMagic = "RAVOZI-SLOT 1";
    static constexpr size_t kMaxBytes = 8u << 20;

    // `folder` must exist. Throws GameServiceError when it is not a folder.
    explicit CloudSlotFolder(std::string folder);

    // Letters, digits, '_' and '-', 1 to 64 of them: a slot or writer name never reaches outside
    // the folder or changes the file pattern.
    static bool ValidName(std::string_view name);

    // The newest readable copy (exists == false when there is none).
    GameSlotInfo Open(const std::string& name) const;
    // The bytes of that copy, checked again. Throws GameServiceError when it no longer reads.
    std::string Read(const GameSlotInfo& slot) const;
    // Writes `writer`'s copy with a version above every copy now in the folder. Throws
    // GameServiceError naming the file and the reason when the disk refuses.
    GameSlotInfo Commit(const std::string& name, const std::string& writer, const std::string& description,
                        const std::string& bytes, int64_t savedAtMs);

    // The file text of a copy, and back. Decode answers nothing (and why) for a damaged text.
    static std::string Encode(const GameSlotInfo& info, std::string_view bytes);
    static std::optional<GameSlotInfo> Decode(std::string_view text, std::string* bytes, std::string* why);

    // For tests: called while a temporary file is being written, after `written` of `total` bytes.
    std::function<void(size_t written, size_t total)> onWriting;

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace rv
