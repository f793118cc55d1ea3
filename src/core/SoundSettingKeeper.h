#pragma once
// Where the sound key's toggle goes besides the audio: the settings screen that shows it and the
// user data that keeps it. Both live above the core; the game's wiring sets the keeper.
namespace rv {

class SoundSettingKeeper {
public:
    virtual ~SoundSettingKeeper() = default;

    // Shows the new setting on the settings screen when it is open.
    virtual void RefreshSettingsPanel() = 0;
    // Keeps the new setting for the next start.
    virtual void SaveSoundSetting() = 0;
};

}  // namespace rv
