/*
 * Reads and writes each piece of progress straight through the bound preference store, one key per
 * value, with no cached copy in between. Bind must run before GetInstance, and Unbind ends the
 * instance's life. A getter and its setter share a key string, so changing one string cuts players
 * off from the value already saved under it. Defaults are given in the getters and apply while a
 * key is absent. Setters for counts clamp at zero; the generic accessors at the end pass values
 * through unchanged.
 */
#include "core/ArchiveData.h"

#include <memory>
#include <stdexcept>

#include "platform/core/Random.h"
#include "platform/core/Str.h"
#include "platform/storage/PreferenceStore.h"

namespace rv {

namespace {

// Returns the owning pointer by reference so that Bind and Unbind can replace or clear it. Being a
// local static, it is constructed on first use and does not depend on the start-up order of other
// files.
std::unique_ptr<ArchiveData>& Instance() {
    static std::unique_ptr<ArchiveData> instance;
    return instance;
}

// Stock counts are never stored below zero, whatever arithmetic the caller did.
int NotNegative(int count) { return count < 0 ? 0 : count; }

}  // namespace

// The reference stays valid only until the next Bind or Unbind, since both destroy the object
// behind it.
ArchiveData& ArchiveData::GetInstance() {
    if (!Instance()) throw std::logic_error("ArchiveData used before the preference store was opened");
    return *Instance();
}

bool ArchiveData::HasInstance() { return Instance() != nullptr; }

// Binding again replaces the former instance. The store and the random source are held by
// reference, so both must outlive the binding.
void ArchiveData::Bind(PreferenceStore& store, Random& random) { Instance() = std::make_unique<ArchiveData>(store, random); }

void ArchiveData::Unbind() { Instance().reset(); }

// Only a stored 1 reads as true; a 2 or a -1 is false even when the fallback is true. The fallback
// becomes 1 or 0 first, so it goes through the same comparison.
bool ArchiveData::GetBool(std::string_view key, bool fallback) const { return store_.GetInt(key, fallback ? 1 : 0) == 1; }
void ArchiveData::SetBool(std::string_view key, bool value) { store_.SetInt(key, value ? 1 : 0); }

std::string ArchiveData::GetFirstCharacterName() const { return store_.GetString("FirstPlayer", ""); }
void ArchiveData::SetFirstCharacterName(const std::string& shopItem) { store_.SetString("FirstPlayer", shopItem); }
std::string ArchiveData::GetFirstVelchile() const { return store_.GetString("FirstVelchile", ""); }
void ArchiveData::SetFirstVelchile(const std::string& shopItem) { store_.SetString("FirstVelchile", shopItem); }
// The map name itself is the key, without a prefix, so it must differ from the other keys in the
// store. A map with nothing stored is at level 1.
int ArchiveData::GetMapLevel(const std::string& map) const { return store_.GetInt(map, 1); }
void ArchiveData::SetMapLevel(const std::string& map, int level) { store_.SetInt(map, level); }
int ArchiveData::GetBloodColor() const { return store_.GetInt("BloodColor", 0); }
void ArchiveData::SetBloodColor(int color) { store_.SetInt("BloodColor", color); }
int ArchiveData::GetKillNum() const { return store_.GetInt("KillNum", 0); }
void ArchiveData::SetKillNum(int kills) { store_.SetInt("KillNum", NotNegative(kills)); }
// The fallback -1 keeps "no day stored" apart from a stored day 0.
int ArchiveData::GetLastFreeLuckDrawDay() const { return store_.GetInt("FreeLuckDrawDay", -1); }
void ArchiveData::SetLastFreeLuckDrawDay(int day) { store_.SetInt("FreeLuckDrawDay", day); }
int ArchiveData::GetLastWatchMovieLuckDrawDay() const { return store_.GetInt("FreeWatchMovieLuckDrawDay", -1); }
void ArchiveData::SetLastWatchMovieDrawDay(int day) { store_.SetInt("FreeWatchMovieLuckDrawDay", day); }
int ArchiveData::GetLastWatchMovieTimes() const { return store_.GetInt("FreeWatchMovieTimes", 3); }
void ArchiveData::SetLastWatchMovieTimes(int times) { store_.SetInt("FreeWatchMovieTimes", NotNegative(times)); }
bool ArchiveData::GetAutoShootIsOn() const { return GetBool("IsShootOn", true); }
void ArchiveData::SetAutoShootIsOn(bool on) { SetBool("IsShootOn", on); }
bool ArchiveData::GetSoundIsOn() const { return GetBool("IsSoundOn", true); }
void ArchiveData::SetSoundIsOn(bool on) { SetBool("IsSoundOn", on); }
int ArchiveData::GetIsRateUsFiveStars() const { return store_.GetInt("isRated", 0); }
void ArchiveData::SetIsRateUsFiveStars(int rated) { store_.SetInt("isRated", rated); }
int ArchiveData::GetLocalSavedVersion() const { return store_.GetInt("SavedDataVersion", 0); }
void ArchiveData::SetLocalSavedVersion(int version) { store_.SetInt("SavedDataVersion", version); }
bool ArchiveData::GetCloudUploadPending() const { return GetBool("CloudUploadPending", false); }
void ArchiveData::SetCloudUploadPending(bool pending) { SetBool("CloudUploadPending", pending); }
int ArchiveData::GetSelfHeadSpriteIndex() const { return store_.GetInt("SelfHeadIndex", -1); }
void ArchiveData::SetSelfHeadSpriteIndex(int index) { store_.SetInt("SelfHeadIndex", index); }

// Not const, because the first read may write. The invented name is stored at once, so later reads
// return the same one instead of drawing another number.
std::string ArchiveData::GetSelfName() {
    if (!store_.HasKey("SelfName")) store_.SetString("SelfName", Str("Player", random_.Range(1000, 9999)));
    return store_.GetString("SelfName", "Guest");
}
void ArchiveData::SetSelfName(const std::string& name) { store_.SetString("SelfName", name); }

// An absent key means one grenade, while a stored 0 stays 0, so using up the stock does not bring
// the default back.
int ArchiveData::GetGrenadeNum() const { return store_.GetInt("TorvikGrenadeNum", 1); }
void ArchiveData::SetGrenadeNum(int count) { store_.SetInt("TorvikGrenadeNum", NotNegative(count)); }
int ArchiveData::GetHealthNum() const { return store_.GetInt("TorvikHealthNum", 1); }
void ArchiveData::SetHealthNum(int count) { store_.SetInt("TorvikHealthNum", NotNegative(count)); }

// The type of the fallback picks the overload and with it the store's typed getter, so a key
// should be read with the type it was written in. A plain 1.0 is a double and ambiguous between
// int32_t and float; pass 1.0f.
std::string ArchiveData::GetLocalArchiveData(std::string_view key, const std::string& fallback) const {
    return store_.GetString(key, fallback);
}
std::string ArchiveData::GetLocalArchiveData(std::string_view key, const char* fallback) const {
    return store_.GetString(key, fallback);
}
int32_t ArchiveData::GetLocalArchiveData(std::string_view key, int32_t fallback) const { return store_.GetInt(key, fallback); }
float ArchiveData::GetLocalArchiveData(std::string_view key, float fallback) const { return store_.GetFloat(key, fallback); }
void ArchiveData::SetLocalArchiveData(std::string_view key, const std::string& value) { store_.SetString(key, value); }
void ArchiveData::SetLocalArchiveData(std::string_view key, const char* value) { store_.SetString(key, value); }
void ArchiveData::SetLocalArchiveData(std::string_view key, int32_t value) { store_.SetInt(key, value); }
void ArchiveData::SetLocalArchiveData(std::string_view key, float value) { store_.SetFloat(key, value); }
// Afterwards the getters fall back to their defaults: deleting "TorvikGrenadeNum" makes
// GetGrenadeNum return 1, not 0, and deleting "SelfName" makes the next GetSelfName invent a new
// name.
void ArchiveData::DeletePrefsValue(std::string_view key) { store_.DeleteKey(key); }

}  // namespace rv
