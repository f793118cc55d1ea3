/*
 * Loads the two data texts into dictionaries and mirrors the global one in typed static members.
 * Initialize parses, settles the base path and then copies the settings out; CopyFromDataToGlobals
 * writes them back through the same key table. Both directions also hand over to GameData for its
 * own settings.
 */
#include "core/Data.h"

#include <filesystem>

#include "core/Dictionary.h"
#include "core/GameData.h"
#include "core/GlobalKeyError.h"
#include "core/TextLoadError.h"
#include "core/TextLoader.h"

namespace rv {

namespace {

// The line of the last top-level "key value" line for `key` (the one that wins), or 0.
int LineOfKey(std::string_view text, std::string_view key) {
    int line = 1, found = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(start, end - start);
        size_t first = row.find_first_not_of(" \t");
        // A prefix match is not enough: looking for "SFX", the row "SFXVolume 1" matches three
        // characters, but the next one is 'V', so the row is skipped.
        if (first != std::string_view::npos && row.substr(first, key.size()) == key) {
            size_t after = first + key.size();
            if (after == row.size() || row[after] == ' ' || row[after] == '\t') found = line;
        }
        if (end == text.size()) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++line;
    }
    return found;
}

}  // namespace

const std::vector<GlobalKey>& Data::Keys() {
    // The table holds the addresses of the static members, so one list serves loading and saving.
    // A setting missing here is neither read from Globals nor written back by this class.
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
    // New dictionaries replace the old ones, so anyone still holding an earlier pointer keeps the
    // earlier data.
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
            // The added slash makes the cut below keep the whole working directory instead of
            // dropping its last folder.
            if (ec) program = std::filesystem::current_path(ec).string() + "/";
        }
        size_t slash = program.rfind('/');
        // Keeps everything up to and including the last slash: "/opt/game/run" gives "/opt/game/".
        basePath = slash == std::string::npos ? "/" : program.substr(0, slash + 1);
    }
    GameData::Init();
    try {
        CopyFromGlobalsToData();
    } catch (const GlobalKeyError& e) {
        // Point the author at the line that holds the value (a missing key has no line).
        int line = LineOfKey(aGlobalsText, e.key());
        if (line > 0) throw TextLoadError(e.what(), std::string(globalsName), line);
        throw ContentError(std::string(globalsName), "", e.what());
    }
}

void Data::CopyFromGlobalsToData() {
    for (const GlobalKey& key : Keys()) key.CopyIn(*Globals);
    // Derived, not stored under a key: true only when both are off, so sound effects off with
    // music on leaves it false.
    muteAllSound = !sfx && !music;
    GameData::CopyFromGlobalsToGameData();
}

void Data::CopyFromDataToGlobals() {
    // Writes into the existing dictionary, so Globals must be set: Initialize has to run first,
    // and again after ResetToDefaults.
    for (const GlobalKey& key : Keys()) key.CopyOut(*Globals);
    GameData::CopyFromGameDataToGlobals();
}

// Repeats the initial values from the class declaration; a default changed there must be changed
// here too.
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
