/*
 * Fills the static settings from two parsed texts and writes them back into the global dictionary.
 * Keys() ties each Globals key to the address of its member, and both copy directions walk that
 * one table, so a setting left out of it is copied neither way. Initialize must come first, since
 * the copies dereference Globals; GameData follows with its own settings in each direction.
 */
#include "core/Data.h"

#include <filesystem>

#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/TextLoader.h"

namespace rv {

const std::vector<GlobalKey>& Data::Keys() {
    static const std::vector<GlobalKey> keys = {
        {"Scene", &scene},
        {"VersionNumber", &versionNumber},
        {"LoadUserData", &loadUserData},
        {"SaveList", &saveList},
        {"SFX", &sfx},
        {"Music", &music},
        {"SFXVolume", &sfxVolume},
        {"MusicVolume", &musicVolume},
        {"Quality", &quality},
        {"FullScreenWidth", &fullScreenWidth},
        {"FullScreenHeight", &fullScreenHeight},
        {"TargetFrameRate", &targetFrameRate},
        {"ClickLinks", &clickLinks},
        {"Branding", &branding},
        {"Platform", &platform},
        {"Preloader", &preloader},
        {"Splash", &splash},
        {"Debug", &debug},
        {"Cheats", &cheats},
    };
    return keys;
}

void Data::Initialize(std::string_view aGlobalsText, std::string_view aSharedText, std::string_view globalsName,
                      std::string_view sharedName, std::string_view programPath) {
    Globals = std::make_shared<Dictionary>();
    Shared = std::make_shared<Dictionary>();
    TextLoader::LoadText(aGlobalsText, *Globals, globalsName);
    TextLoader::LoadText(aSharedText, *Shared, sharedName);

    if (const DicEntry* base = Globals->Find("BasePath")) {
        basePath = base->s();
    } else {
        std::string program(programPath);
        if (program.empty()) {
            std::error_code ec;
            program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
            if (ec) program = std::filesystem::current_path(ec).string() + "/";
        }
        // Keeps everything up to and including the last slash: "/opt/game/run" gives "/opt/game/".
        // The slash added to the current directory above keeps its last folder from being cut off
        // like a program name.
        size_t slash = program.rfind('/');
        basePath = slash == std::string::npos ? "/" : program.substr(0, slash + 1);
    }
    GameData::Init();
    CopyFromGlobalsToData();
}

void Data::CopyFromGlobalsToData() {
    for (const GlobalKey& key : Keys()) key.CopyIn(*Globals);
    // Derived from two settings, so it is worked out again after each copy in; music alone being
    // off leaves it false.
    muteAllSound = !sfx && !music;
    GameData::CopyFromGlobalsToGameData();
}

void Data::CopyFromDataToGlobals() {
    for (const GlobalKey& key : Keys()) key.CopyOut(*Globals);
    GameData::CopyFromGameDataToGlobals();
}

// These values repeat the initialisers in the class and must change with them. GameData is left as
// it is.
void Data::ResetToDefaults() {
    Globals.reset();
    Shared.reset();
    scene = "Menu";
    versionNumber.clear();
    loadUserData = false;
    saveList.clear();
    sfx = music = true;
    sfxVolume = musicVolume = 1.0f;
    quality = "Simple";
    fullScreenWidth = 800;
    fullScreenHeight = 450;
    targetFrameRate = -1;
    basePath.clear();
    clickLinks = true;
    branding = "None";
    platform = "PC";
    preloader = splash = debug = cheats = false;
    controllerUseDetected = muteAllSound = pause = false;
    pausingAllowed = true;
    autoToMission = autoToBattle = false;
}

}  // namespace rv
