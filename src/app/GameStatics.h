#pragma once
// The state the game keeps outside any world: the data texts and settings, the registry of single
// instances, the managers' tables and counters, the hook tables, the caches of content read once.
// A run sets it up once at boot; every test fixture starts from ResetToDefaults, so a case never
// sees what an earlier case left behind. A new static belongs in the reset of its own class, and
// that reset belongs in ResetToDefaults below.
namespace rv {

class GameStatics {
public:
    GameStatics() = delete;

    // Every layer's state back to what it is before boot, the upper layers first (their resets may
    // still read the lower ones). Handles to single instances that a component sets in its own
    // Awake (`AdServicesManager::instance`, `GameControllerCopy::instance`, ...) read empty by
    // themselves once their world is gone, and are left to that; so is the binding of the saved
    // archive to a preference store (`ArchiveData::Bind`), which the store's owner undoes.
    static void ResetToDefaults();
};

}  // namespace rv
