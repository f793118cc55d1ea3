/*
 * Checks ArchiveData against a real PreferenceStore in a temporary folder. The tests write through
 * one of the two and read through the other, which pins down the exact key names and the stored
 * form of each value, not just that a getter agrees with its setter. The fixture gives each test
 * an empty store and a seeded Random, which matters for the invented player name. The last test
 * leaves the fixture aside and covers the static instance, which has to be bound to a store before
 * use.
 */
#include "core/ArchiveData.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/core/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace rv {
namespace {

class ArchiveDataTest : public ::testing::Test {
protected:
    // The order of these members matters: the store's path comes from the folder, and the archive
    // is built from the store and the random source. Destruction runs in reverse, so the store is
    // gone before its folder.
    TempFolder folder_{"archive"};
    PreferenceStore store_{folder_.File("prefs.sqlite")};
    Random random_{42};
    ArchiveData archive_{store_, random_};
};

TEST_F(ArchiveDataTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(archive_.GetGrenadeNum(), 1);
    EXPECT_EQ(archive_.GetHealthNum(), 1);
    EXPECT_TRUE(archive_.GetAutoShootIsOn());
    EXPECT_TRUE(archive_.GetSoundIsOn());
    EXPECT_EQ(archive_.GetBloodColor(), 0);
    EXPECT_EQ(archive_.GetSelfHeadSpriteIndex(), -1);
    EXPECT_EQ(archive_.GetKillNum(), 0);
    EXPECT_EQ(archive_.GetLocalSavedVersion(), 0);
    EXPECT_EQ(archive_.GetMapLevel("JianMieMode"), 1);
    EXPECT_EQ(archive_.GetMapLevel("ZombieMode"), 1);
    EXPECT_EQ(archive_.GetLastFreeLuckDrawDay(), -1);
    EXPECT_EQ(archive_.GetLastWatchMovieLuckDrawDay(), -1);
    EXPECT_EQ(archive_.GetLastWatchMovieTimes(), 3);
    EXPECT_EQ(archive_.GetIsRateUsFiveStars(), 0);
    EXPECT_EQ(archive_.GetFirstCharacterName(), "");
    EXPECT_EQ(archive_.GetFirstVelchile(), "");
    // Reading defaults writes nothing.
    EXPECT_TRUE(store_.Keys().empty());
}

TEST_F(ArchiveDataTest, EachAccessorUsesItsExactKey) {
    archive_.SetFirstCharacterName("ShopItem26");
    archive_.SetFirstVelchile("ShopItem5");
    archive_.SetMapLevel("ZombieMode", 4);
    archive_.SetBloodColor(1);
    archive_.SetKillNum(120);
    archive_.SetLastFreeLuckDrawDay(17);
    archive_.SetLastWatchMovieDrawDay(18);
    archive_.SetLastWatchMovieTimes(2);
    archive_.SetAutoShootIsOn(false);
    archive_.SetSoundIsOn(false);
    archive_.SetIsRateUsFiveStars(1);
    archive_.SetLocalSavedVersion(9);
    archive_.SetSelfHeadSpriteIndex(3);
    archive_.SetSelfName("Rook");
    archive_.SetGrenadeNum(6);
    archive_.SetHealthNum(7);
    // Setter names and keys differ in places, for example SetLastWatchMovieDrawDay writes
    // FreeWatchMovieLuckDrawDay. Renaming a key would lose the values players have already saved.
    // Booleans are stored as the integers 0 and 1.
    const std::pair<const char*, int> ints[] = {
        {"ZombieMode", 4}, {"BloodColor", 1}, {"KillNum", 120}, {"FreeLuckDrawDay", 17},
        {"FreeWatchMovieLuckDrawDay", 18}, {"FreeWatchMovieTimes", 2}, {"IsShootOn", 0}, {"IsSoundOn", 0},
        {"isRated", 1}, {"SavedDataVersion", 9}, {"SelfHeadIndex", 3}, {"TorvikGrenadeNum", 6}, {"TorvikHealthNum", 7}};
    // The fallback -99 is none of the expected values, so a missing key fails here instead of
    // passing as a default.
    for (auto [key, value] : ints) EXPECT_EQ(store_.GetInt(key, -99), value) << key;
    EXPECT_EQ(store_.GetString("FirstPlayer"), "ShopItem26");
    EXPECT_EQ(store_.GetString("FirstVelchile"), "ShopItem5");
    EXPECT_EQ(store_.GetString("SelfName"), "Rook");
    // Thirteen integers and three strings: a setter that wrote an additional key would raise the
    // count.
    EXPECT_EQ(store_.Keys().size(), 16u);
}

TEST_F(ArchiveDataTest, BooleansAreTrueOnlyForAStoredOne) {
    // The getter compares with 1 rather than testing for non-zero, so 2 and -1 read as false.
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        store_.SetInt("IsShootOn", stored);
        EXPECT_EQ(archive_.GetAutoShootIsOn(), expected) << stored;
    }
    archive_.SetAutoShootIsOn(true);
    EXPECT_EQ(store_.GetInt("IsShootOn"), 1);
}

TEST_F(ArchiveDataTest, CountsAreNeverStoredBelowZero) {
    archive_.SetGrenadeNum(-5);
    archive_.SetHealthNum(-1);
    archive_.SetKillNum(-3);
    archive_.SetLastWatchMovieTimes(-2);
    EXPECT_EQ(store_.GetInt("TorvikGrenadeNum", -99), 0);
    EXPECT_EQ(store_.GetInt("TorvikHealthNum", -99), 0);
    EXPECT_EQ(store_.GetInt("KillNum", -99), 0);
    EXPECT_EQ(store_.GetInt("FreeWatchMovieTimes", -99), 0);
    // A pack of ten on top of the stock, read-modify-write as the shop does.
    archive_.SetHealthNum(archive_.GetHealthNum() + 10);
    // The -1 above was stored as 0, so the sum is 10; had it been kept, this would be 9.
    EXPECT_EQ(archive_.GetHealthNum(), 10);
}

TEST_F(ArchiveDataTest, TheFirstNameReadInventsAPlayerNameOnce) {
    std::string first = archive_.GetSelfName();
    EXPECT_TRUE(std::regex_match(first, std::regex("Player[1-9][0-9]{3}"))) << first;
    // Six characters skip "Player". The pattern alone would accept 9999, but the range below ends
    // at 9998.
    int number = std::stoi(first.substr(6));
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 9998);
    EXPECT_EQ(store_.GetString("SelfName"), first);
    EXPECT_EQ(archive_.GetSelfName(), first);
    // A second archive with another seed would almost surely invent a different name, so equality
    // shows that the name came from the store.
    Random otherSeed(7);
    ArchiveData later(store_, otherSeed);
    EXPECT_EQ(later.GetSelfName(), first);
}

TEST_F(ArchiveDataTest, GenericAccessorsPassThroughByType) {
    archive_.SetLocalArchiveData("day2Time", "2024-06-07 10:00:00");
    archive_.SetLocalArchiveData("Tickets", 5);
    archive_.SetLocalArchiveData("Ratio", 0.25f);
    // The type of the fallback argument selects the type that is read, so it has to match the type
    // that was written. For a missing key the fallback itself comes back.
    EXPECT_EQ(archive_.GetLocalArchiveData("day2Time", ""), "2024-06-07 10:00:00");
    EXPECT_EQ(archive_.GetLocalArchiveData("Tickets", 0), 5);
    EXPECT_EQ(archive_.GetLocalArchiveData("Ratio", 0.0f), 0.25f);
    EXPECT_EQ(archive_.GetLocalArchiveData("Missing", std::string("dflt")), "dflt");
    archive_.DeletePrefsValue("Tickets");
    EXPECT_FALSE(store_.HasKey("Tickets"));
}

TEST(ArchiveDataInstance, UseBeforeBindingIsAClearError) {
    // The instance is static and may still be bound from elsewhere in the same process, so the
    // test clears it before expecting the error.
    ArchiveData::Unbind();
    EXPECT_FALSE(ArchiveData::HasInstance());
    EXPECT_THROW(ArchiveData::GetInstance(), std::logic_error);
    TempFolder folder("archive-bind");
    PreferenceStore store(folder.File("prefs.sqlite"));
    Random random(1);
    ArchiveData::Bind(store, random);
    ArchiveData::GetInstance().SetKillNum(3);
    EXPECT_EQ(store.GetInt("KillNum"), 3);
    // Unbinding comes before the local store and random source are destroyed, so no later test
    // finds an instance bound to them.
    ArchiveData::Unbind();
}

}  // namespace
}  // namespace rv
