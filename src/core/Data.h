#pragma once
// Process-wide settings and flags: the two data dictionaries (global settings and shared content)
// and the typed settings copied out of the global one, which doubles as the save record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DicEntry.h"
#include "core/GlobalKey.h"

namespace rv {

class Dictionary;

class Data {
public:
    Data() = delete;

    static inline DictionaryPtr Globals;
    static inline DictionaryPtr Shared;

    static inline std::string scene = "Menu";
    static inline std::string versionNumber;
    static inline bool loadUserData = false;
    static inline std::vector<std::string> saveList;
    static inline bool sfx = true;
    static inline bool music = true;
    static inline float sfxVolume = 1.0f;
    static inline float musicVolume = 1.0f;
    static inline std::string quality = "Simple";
    static inline int32_t fullScreenWidth = 800;
    static inline int32_t fullScreenHeight = 450;
    static inline int32_t targetFrameRate = -1;
    static inline std::string basePath;
    static inline bool clickLinks = true;
    static inline std::string branding = "None";
    static inline std::string platform = "PC";
    static inline bool preloader = false;
    static inline bool splash = false;
    static inline bool debug = false;
    static inline bool cheats = false;
    static inline bool controllerUseDetected = false;
    static inline bool muteAllSound = false;
    static inline bool pause = false;
    static inline bool pausingAllowed = true;
    static inline bool autoToMission = false;
    static inline bool autoToBattle = false;

    // Parses both texts into fresh dictionaries and copies the typed settings out. The names are
    // used in error messages. `programPath` gives the base path when Globals has no "BasePath"
    // (empty: the running executable).
    static void Initialize(std::string_view aGlobalsText, std::string_view aSharedText,
                           std::string_view globalsName = "Globals.txt", std::string_view sharedName = "Shared.txt",
                           std::string_view programPath = "");
    static void CopyFromGlobalsToData();
    static void CopyFromDataToGlobals();
    static const DictionaryPtr& GetGlobals() { return Globals; }

    // The Globals keys of the members above, in copy order.
    static const std::vector<GlobalKey>& Keys();
    // Back to the start-of-program values (tests and a fresh boot).
    static void ResetToDefaults();
};

}  // namespace rv
