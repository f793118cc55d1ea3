#pragma once
// The progress as it travels to and from the cloud slot: one JSON object built with the JSON
// library (so no name or text can break it), and the merge of a downloaded copy into the local
// state. A downloaded copy is checked whole first — every member there, every value of its type
// and in its range — and then applied whole, or not at all. Owned items, unlocked missions, best
// scores, kills, medals and mission records only ever grow by a merge; the rest comes from the
// newer copy.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rv {

class MissionProgressListener;

class GamePlayData {
public:
    GamePlayData() = delete;

    // What a merge asks of the caller.
    enum class MergeResult {
        Nothing,        // the same version on both sides and nothing local to send
        AppliedCloud,   // the cloud copy was taken; the local state held nothing more
        Upload,         // local progress the cloud lacks (merged in first): upload it now
        Rejected,       // the cloud text is damaged; the local state is untouched
    };

    static constexpr int kMedalCount = 10;
    // Head pictures the game ships (1 …); -1 is "none chosen".
    static constexpr int kHeadPictureCount = 9;
    // Consumables no play reaches; a cloud copy beyond it is damaged.
    static constexpr int32_t kMaxConsumables = 1000000;

    // A cloud copy that passed every check.
    struct CloudCopy {
        int32_t version = 0;
        std::string weapon;
        bool unlockAllWeapons = false;
        int32_t mapLevel = 1;
        int32_t money = 0;
        int32_t highScore = 0;
        int32_t kills = 0;
        int32_t grenades = 0;
        int32_t medicalKits = 0;
        int32_t headIndex = -1;
        std::string playerName;
        std::string missionProgress;  // the mission progress text as kept locally
        std::array<int32_t, kMedalCount> medals{};
    };

    // Local saved-data version += 1, and the local copy is marked as holding progress to upload.
    static void AddLocalDataVersion();
    // Raises the version and returns the text for the slot (logged as "Save To Cloud" + text).
    static std::string GetUploadString();
    // The text of the current state with `aVersion` (written as at least 1).
    static std::string BuildCloudText(int32_t aVersion);
    // "1"/"0" per catalogue item 1 … 29, and whether all of them are owned.
    static std::string OwnershipString();
    static bool OwnsEveryItem();

    // The checked copy, or nothing with the first fault in `why`.
    static std::optional<CloudCopy> ParseCloudText(std::string_view aText, std::string& why);
    // The merge of a downloaded text (see MergeResult).
    static MergeResult DealCloudData(const std::string& aText);
    // Two mission progress texts as one, keeping per mission the better record: completed,
    // the higher score, the faster completed time, the package found.
    static std::string MergeMissionProgress(const std::string& aLocal, const std::string& aCloud);

    // Called after a merge changed GameData.missionProgress, so the mission records follow it.
    static inline MissionProgressListener* missionListener = nullptr;

private:
    // Applies `aCopy`; `aCloudNewer` decides the values that are not kept by the larger (cash,
    // stock, name, picture). True when the local state held something the copy lacked.
    static bool Apply(const CloudCopy& aCopy, bool aCloudNewer);
};

}  // namespace rv
