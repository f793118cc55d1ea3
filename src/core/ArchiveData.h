#pragma once
// Typed accessors of the preference store for the progress kept outside the saved globals: stock
// counts, equipped items, the player's name and picture, settings, lucky-draw days, the kill total
// and the local save version the cloud merge compares.
#include <cstdint>
#include <string>
#include <string_view>

namespace rv {

class PreferenceStore;
class Random;

class ArchiveData {
public:
    ArchiveData(PreferenceStore& store, Random& random) : store_(store), random_(random) {}

    // The instance bound to the run's store. Throws std::logic_error before a store is bound.
    static ArchiveData& GetInstance();
    static bool HasInstance();
    // Binds the process instance (the storage set-up does this; tests bind their own store).
    static void Bind(PreferenceStore& store, Random& random);
    static void Unbind();

    PreferenceStore& store() const { return store_; }

    std::string GetFirstCharacterName() const;
    void SetFirstCharacterName(const std::string& shopItem);
    std::string GetFirstVelchile() const;
    void SetFirstVelchile(const std::string& shopItem);
    int GetMapLevel(const std::string& map) const;
    void SetMapLevel(const std::string& map, int level);
    int GetBloodColor() const;
    void SetBloodColor(int color);
    int GetKillNum() const;
    void SetKillNum(int kills);
    int GetLastFreeLuckDrawDay() const;
    void SetLastFreeLuckDrawDay(int day);
    int GetLastWatchMovieLuckDrawDay() const;
    void SetLastWatchMovieDrawDay(int day);
    int GetLastWatchMovieTimes() const;
    void SetLastWatchMovieTimes(int times);
    bool GetAutoShootIsOn() const;
    void SetAutoShootIsOn(bool on);
    bool GetSoundIsOn() const;
    void SetSoundIsOn(bool on);
    int GetIsRateUsFiveStars() const;
    void SetIsRateUsFiveStars(int rated);
    int GetLocalSavedVersion() const;
    void SetLocalSavedVersion(int version);
    // Set while this install holds progress no cloud copy has yet (an offline save, a failed
    // upload); the next sign-in merges instead of taking either copy whole, then uploads.
    bool GetCloudUploadPending() const;
    void SetCloudUploadPending(bool pending);
    int GetSelfHeadSpriteIndex() const;
    void SetSelfHeadSpriteIndex(int index);
    // The first read on a fresh install invents and stores a name such as "Player4821".
    std::string GetSelfName();
    void SetSelfName(const std::string& name);
    int GetGrenadeNum() const;
    void SetGrenadeNum(int count);
    int GetHealthNum() const;
    void SetHealthNum(int count);

    std::string GetLocalArchiveData(std::string_view key, const std::string& fallback) const;
    std::string GetLocalArchiveData(std::string_view key, const char* fallback) const;
    int32_t GetLocalArchiveData(std::string_view key, int32_t fallback) const;
    float GetLocalArchiveData(std::string_view key, float fallback) const;
    void SetLocalArchiveData(std::string_view key, const std::string& value);
    void SetLocalArchiveData(std::string_view key, const char* value);
    void SetLocalArchiveData(std::string_view key, int32_t value);
    void SetLocalArchiveData(std::string_view key, float value);
    void DeletePrefsValue(std::string_view key);

private:
    bool GetBool(std::string_view key, bool fallback) const;
    void SetBool(std::string_view key, bool value);

    PreferenceStore& store_;
    Random& random_;
};

}  // namespace rv
