/*
 * Stores each slot as a set of files, one per writer, and finds the newest from their headers, so
 * there is no index to keep in step. A file is a magic line, one line of JSON and the raw bytes;
 * Encode builds it and Decode checks it. Open hands out an info whose path Read uses later, when
 * the file may have changed, so Read decodes it again. Commit calls Open to pick its version
 * before it writes. Bad names and failed writes throw GameServiceError; a damaged copy is skipped
 * by Open but makes Read throw.
 */
#include "platform/services/CloudSlotFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/services/GameServiceError.h"

namespace rv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLog = "CloudSlotFolder";
constexpr std::string_view kSuffix = ".slot";

// Seed and multiplier are part of the file format: changing either makes copies already in the
// folder fail their check. The unsigned loop variable keeps bytes above 127 from being
// sign-extended into the high bits.
uint64_t Checksum(std::string_view bytes) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Fills a fixed 16 digits from the right, so 255 gives "00000000000000ff". Decode compares this
// text as it stands, so width and lower case both matter.
std::string Hex(uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = digits[value & 15];
    return out;
}

std::string Errno() { return std::strerror(errno); }

void WriteAll(int fd, std::string_view text, const std::string& file,
              const std::function<void(size_t, size_t)>& onWriting) {
    size_t done = 0;
    while (done < text.size()) {
        // Two halves, so a test can stop the write between them.
        size_t chunk = std::min(text.size() - done, done == 0 ? std::max<size_t>(1, text.size() / 2) : text.size());
        // For 10 bytes the first call asks for 5 and the next for the rest. A 1-byte text halves
        // to 0, which would never advance the loop, hence the minimum of 1.
        ssize_t n = ::write(fd, text.data() + done, chunk);
        if (n < 0) {
            // A signal came before anything was written, so the same chunk is tried again.
            if (errno == EINTR) continue;
            throw GameServiceError(Str("cannot write ", file, ": ", Errno()));
        }
        // write may take less than it was given; only what it took is counted, and the loop sends
        // the remainder.
        done += static_cast<size_t>(n);
        if (onWriting) onWriting(done, text.size());
    }
}

// Flushing a file does not secure its directory entry, so the folder is flushed too; otherwise a
// power cut could undo the rename.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw GameServiceError(Str("cannot open the folder ", folder, " to flush it: ", Errno()));
    int rc = ::fsync(fd);
    // Kept now because close may overwrite errno.
    int err = errno;
    ::close(fd);
    // Some file systems (network shares) refuse a folder fsync; the rename has happened either way.
    if (rc != 0 && err != EINVAL && err != EROFS)
        throw GameServiceError(Str("cannot flush the folder ", folder, ": ", std::strerror(err)));
}

// Version 5 saved at 100 beats version 4 saved at 900. The writer as last tie-break makes every
// machine choose the same copy, whatever order its folder is listed in.
bool Newer(const GameSlotInfo& a, const GameSlotInfo& b) {
    return std::tie(a.version, a.savedAtMs, a.writer) > std::tie(b.version, b.savedAtMs, b.writer);
}

}  // namespace

CloudSlotFolder::CloudSlotFolder(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) throw GameServiceError(Str("the cloud folder ", folder_, " is not a folder"));
}

// With no dot allowed, the dots in "<slot>.<writer>.slot" split the name in just one way. The
// spelled-out ranges do not depend on the locale, as isalnum would.
bool CloudSlotFolder::ValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string CloudSlotFolder::Encode(const GameSlotInfo& info, std::string_view bytes) {
    // dump() without an indent escapes line breaks inside the description, so the header stays on
    // one line and Decode can rely on the second newline as its end. The slot name is not stored;
    // Open puts it back.
    nlohmann::ordered_json header = {{"writer", info.writer},         {"version", info.version},
                                     {"savedAtMs", info.savedAtMs},   {"description", info.description},
                                     {"size", bytes.size()},          {"checksum", Hex(Checksum(bytes))}};
    std::string text;
    text.reserve(bytes.size() + 256);
    text.append(kMagic).append("\n").append(header.dump()).append("\n").append(bytes);
    return text;
}

std::optional<GameSlotInfo> CloudSlotFolder::Decode(std::string_view text, std::string* bytes, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<GameSlotInfo> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    size_t first = text.find('\n');
    if (first == std::string_view::npos || text.substr(0, first) != kMagic) return fail("it is not a saved-game copy");
    size_t second = text.find('\n', first + 1);
    if (second == std::string_view::npos) return fail("its header is cut short");
    // The last argument turns parse exceptions off; a bad header comes back as a discarded value
    // instead.
    nlohmann::json header = nlohmann::json::parse(text.substr(first + 1, second - first - 1), nullptr, false);
    if (header.is_discarded() || !header.is_object()) return fail("its header does not read");
    // Whole numbers only: the library converts a fractional or huge number with a plain cast, which
    // is undefined for values outside the target type (2e94 as a time stamp, say).
    auto whole = [&header](const char* name) -> const nlohmann::json& {
        const nlohmann::json& value = header.at(name);
        if (!value.is_number_integer()) throw std::invalid_argument(Str("\"", name, "\" is no whole number"));
        return value;
    };
    GameSlotInfo info;
    try {
        // A missing key or a wrong type throws a json exception from at() or get(), which the
        // catch below turns into a reason.
        info.writer = header.at("writer").get<std::string>();
        info.version = whole("version").get<int64_t>();
        info.savedAtMs = whole("savedAtMs").get<int64_t>();
        info.description = header.at("description").get<std::string>();
        const nlohmann::json& sizeValue = whole("size");
        // The parser stores -5 as a signed number; converted to uint64_t it would become a huge
        // size.
        if (!sizeValue.is_number_unsigned()) return fail("its header holds a negative size");
        const uint64_t size = sizeValue.get<uint64_t>();
        const std::string checksum = header.at("checksum").get<std::string>();
        std::string_view body = text.substr(second + 1);
        if (body.size() != size) return fail(Str("it holds ", body.size(), " bytes of ", size));
        if (Hex(Checksum(body)) != checksum) return fail("its checksum does not match");
        if (info.version < 1 || !ValidName(info.writer)) return fail("its header holds a bad version or writer");
        // Assigned only after all checks have passed, so a refused text leaves the caller's string
        // untouched.
        if (bytes) bytes->assign(body);
    } catch (const nlohmann::json::exception& e) {
        return fail(Str("its header is incomplete (", e.what(), ")"));
    } catch (const std::invalid_argument& e) {
        return fail(Str("its header is malformed (", e.what(), ")"));
    }
    info.exists = true;
    return info;
}

GameSlotInfo CloudSlotFolder::Open(const std::string& name) const {
    if (!ValidName(name)) throw GameServiceError(Str("\"", name, "\" is no slot name"));
    GameSlotInfo best;
    best.name = name;
    const std::string prefix = name + ".";
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        const std::string file = entry.path().filename().string();
        // The length test demands a writer between prefix and suffix: for slot "save", "save.slot"
        // has 9 characters and is skipped, while "save.a.slot" has 11 and is read. Temporary files
        // start with a dot and so never match the prefix.
        if (file.rfind(prefix, 0) != 0 || file.size() <= prefix.size() + kSuffix.size() ||
            file.compare(file.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string why;
        // No bytes are asked for here: the payload is checked but not copied out.
        std::optional<GameSlotInfo> copy = Decode(text.str(), nullptr, &why);
        if (!copy) {
            Log::Warning(kLog, Str("The saved-game copy ", entry.path().string(), " is passed over: ", why));
            continue;
        }
        copy->name = name;
        copy->file = entry.path().string();
        if (!best.exists || Newer(*copy, best)) best = *copy;
    }
    // A folder that cannot be opened gives a loop of no rounds; without this check it would look
    // like a slot with no save.
    if (ec) throw GameServiceError(Str("cannot list the cloud folder ", folder_, ": ", ec.message()));
    return best;
}

std::string CloudSlotFolder::Read(const GameSlotInfo& slot) const {
    // An empty saved game also reads as "", so callers tell the two apart by exists.
    if (!slot.exists) return "";
    std::ifstream in(slot.file, std::ios::binary);
    if (!in) throw GameServiceError(Str("cannot read ", slot.file));
    std::ostringstream text;
    text << in.rdbuf();
    std::string bytes, why;
    if (!Decode(text.str(), &bytes, &why)) throw GameServiceError(Str("the saved game ", slot.file, " does not read: ", why));
    return bytes;
}

GameSlotInfo CloudSlotFolder::Commit(const std::string& name, const std::string& writer, const std::string& description,
                                     const std::string& bytes, int64_t savedAtMs) {
    if (!ValidName(name) || !ValidName(writer)) throw GameServiceError(Str("\"", name, "\" by \"", writer, "\" is no slot copy"));
    if (bytes.size() > kMaxBytes) throw GameServiceError(Str("a saved game of ", bytes.size(), " bytes is too large"));
    GameSlotInfo newest = Open(name);
    GameSlotInfo info;
    info.name = name;
    info.exists = true;
    info.writer = writer;
    // With readable copies at 3 and 7 this writes 8. Two machines that have not yet seen each
    // other's copies can both write 8; Newer then decides by time and writer.
    info.version = newest.exists ? newest.version + 1 : 1;
    info.savedAtMs = savedAtMs;
    info.description = description;
    info.file = (fs::path(folder_) / (name + "." + writer + std::string(kSuffix))).string();
    // The temporary file sits in the same folder because rename cannot cross file systems.
    const std::string temp = (fs::path(folder_) / ("." + name + "." + writer + ".tmp-" + std::to_string(::getpid()))).string();
    const std::string text = Encode(info, bytes);
    // What a write of ours that was cut off (a kill, a crash) left behind.
    const std::string stale = "." + name + "." + writer + ".tmp-";
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec))
        if (entry.path().filename().string().rfind(stale, 0) == 0) fs::remove(entry.path(), ec);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw GameServiceError(Str("cannot create ", temp, ": ", Errno()));
    // A throw here, also one from onWriting, closes and removes the temporary file; the writer's
    // old copy has not been touched yet.
    try {
        WriteAll(fd, text, temp, onWriting);
        // Must come before the rename, or a power cut could leave the final name on a file whose
        // data never reached the disk.
        if (::fsync(fd) != 0) throw GameServiceError(Str("cannot flush ", temp, ": ", Errno()));
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        throw GameServiceError(Str("cannot close ", temp, ": ", Errno()));
    }
    if (::rename(temp.c_str(), info.file.c_str()) != 0) {
        std::string reason = Errno();
        ::unlink(temp.c_str());
        throw GameServiceError(Str("cannot put ", info.file, " in place: ", reason));
    }
    // The new copy is already in place at this point, even when this flush throws.
    SyncFolder(folder_);
    return info;
}

}  // namespace rv
