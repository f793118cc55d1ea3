// The remote configuration reaching the promotion list: the built-in default registered every run,
// the local file standing for the remote value, one retry 10 s after a failed fetch, a fall back to
// the cache, the cache written in UTF-8, the recommended panel's play-count rule and the analytics
// file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/DicEntry.h"
#include "core/Dictionary.h"
#include "core/StartManager.h"
#include "flow/GameWiring.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/Image.h"
#include "services/PromotionGameManager.h"
#include "services/RemoteConfigManager.h"
#include "ui/AdHighlyRecommented.h"
#include "ui/AdsPromotionIcon.h"
#include "ui/AdHighlyRecommentedinPause.h"
#include "platform/services/LinkOpener.h"
#include "services/MoreGamesControllerFull.h"
#include "platform/services/AdService.h"
#include "services/AdServicesManager.h"
#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "ui/MenuPanelsFixture.h"

namespace rv::test {
namespace {

// Runs the configuration and promotion managers in a test world and checks what reaches the list,
// the cache file, the panels and the analytics file. The fixture adds the services first; a test
// then prepares files, preferences or a failure mode, calls Boot, and moves time on with Seconds
// until the answer has arrived. The managers exist only after Boot, so whatever they should find
// at start has to be set before it. ReadFile returns the raw bytes, and an empty string when the
// file cannot be opened.
std::string ReadFile(const std::string& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binary mode keeps the bytes as given, so later comparisons are exact. The stream is a temporary
// that closes at the end of its statement, so the text is on disk when the function returns.
void WriteFile(const std::string& aPath, const std::string& aText) {
    std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
    std::ofstream(aPath, std::ios::binary) << aText;
}

class PromotionFlowTest : public MenuPanelsTest {
protected:
    void SetUp() override {
        MenuPanelsTest::SetUp();
        remote = world.AddSystem<RemoteConfig>();
        // Only the path is set. A test that writes no file there gets the registered default as
        // its value.
        remote->SetRemoteFile(folder.File("remote_config.json"));
        analytics = world.AddSystem<Analytics>();
        analytics->SetFile(folder.File("analytics.jsonl"));
        start = world.CreateObject("StartUp")->AddComponent<StartManager>();
        Scripts::startManager = Ref<StartManager>(start);
    }
    // The managers as the boot makes them: the promotion list first.
    void Boot() {
        promotion = world.CreateObject("PromotionGameManager")->AddComponent<PromotionGameManager>();
        // Puts the cache inside the test's own folder before the configuration manager is created.
        // The cache test writes its file under this same path, so the two must stay in step.
        promotion->targetFilePath = folder.path() + "/Cache/JsonData";
        config = world.CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    }
    // Valid only after Boot, as promotion is null until then.
    size_t Listed() const { return promotion->HighlyPromotionGameInfoList().size(); }

    RemoteConfig* remote = nullptr;
    Analytics* analytics = nullptr;
    StartManager* start = nullptr;
    // These two are set by Boot and null before it; the three above are set in SetUp.
    PromotionGameManager* promotion = nullptr;
    RemoteConfigManager* config = nullptr;
};

TEST_F(PromotionFlowTest, TheDefaultIsRegisteredOnEveryRunAndFillsTheList) {
    // A later run: the preference says a default was registered before, and the cache is gone.
    store.SetInt(RemoteConfigManager::kHasDefaultKey, 1);
    // No manager from an earlier test may still be registered, or the checks below could see its
    // state.
    EXPECT_EQ(RemoteConfigManager::Instance.get(), nullptr);
    Boot();
    EXPECT_EQ(config->showInterval, 1) << "before any configuration arrives";
    Seconds(1.0);
    EXPECT_TRUE(remote->HasDefault(RemoteConfigManager::kConfigKey));
    EXPECT_EQ(config->showInterval, 4);
    EXPECT_TRUE(start->isFirstAppShowHighRecommented);
    EXPECT_EQ(Listed(), 3u);
    // The cache receives the configuration text byte for byte, not a rewritten form of the parsed
    // values.
    EXPECT_EQ(ReadFile(promotion->CacheFile()), RemoteConfigManager::DefaultConfig());
    EXPECT_EQ(remote->fetches(), 1);
}

TEST_F(PromotionFlowTest, TheLocalRemoteValueIsUsedAndCachedAsUtf8) {
    // The interval is given as text, and of the three games only the first may reach the list: the
    // second has a picture that does not exist, the third is this game's own id.
    const std::string value =
        R"({"ShowInterval": "2", "IsStartRecommented": 0, "AdContent": [)"
        R"({"GameName": "Ravozi Räly – Ω", "GamePackageId": "com.ravozi.rally", "GameTextureName": "RavoziRally.png", "DisplayWeight": 2},)"
        R"({"GameName": "No picture", "GamePackageId": "com.other.game", "GameTextureName": "Missing.png", "DisplayWeight": 1},)"
        R"({"GameName": "Ourselves", "GamePackageId": "com.ravozi.game", "GameTextureName": "RavoziSkies.png", "DisplayWeight": 1}]})";
    // The configuration is a JSON text stored as a string inside another JSON object, so its
    // quotes and backslashes must be escaped or the outer object would end early. Other bytes, the
    // UTF-8 letters included, pass through unchanged.
    WriteFile(folder.File("remote_config.json"), std::string(R"({"cross_promotion_config": )") + "\"" +
                                                     [&] {
                                                         std::string escaped;
                                                         for (char c : value) {
                                                             if (c == '"' || c == '\\') escaped += '\\';
                                                             escaped += c;
                                                         }
                                                         return escaped;
                                                     }() + "\"}");
    LogCapture log;
    Boot();
    Seconds(1.0);
    EXPECT_EQ(config->showInterval, 2);
    EXPECT_FALSE(start->isFirstAppShowHighRecommented);
    ASSERT_EQ(Listed(), 1u) << "no picture and this game itself are left out";
    EXPECT_EQ(promotion->HighlyPromotionGameInfoList()[0].gameName, "Ravozi Räly – Ω");
    EXPECT_TRUE(log.Contains("Image Not Load"));
    // The whole received text is cached, including the two games that were left off the list.
    EXPECT_EQ(ReadFile(promotion->CacheFile()), value) << "the cache keeps the UTF-8 bytes";
}

// The checks stand at 5, 10.5 and 11.5 seconds: one fetch and an empty list during the wait, the
// second fetch just after the ten-second mark, then the default in use without a third fetch.
TEST_F(PromotionFlowTest, AFailedFetchIsRetriedOnceAfterTenSecondsThenTheCurrentValueIsUsed) {
    remote->SetBehaviour(RemoteConfig::Behaviour::FailFetch);
    Boot();
    Seconds(5.0);
    EXPECT_EQ(remote->fetches(), 1);
    // The default is already registered but is not used while a retry is still due.
    EXPECT_EQ(Listed(), 0u);
    Seconds(5.5);
    EXPECT_EQ(remote->fetches(), 2);
    EXPECT_EQ(config->retryCount, 0);
    Seconds(1.0);
    EXPECT_EQ(remote->fetches(), 2) << "one retry in all";
    EXPECT_EQ(Listed(), 3u) << "the registered default";
}

// Without the dependencies no fetch is even tried, so there is no ten-second wait and the list is
// full within the first second.
TEST_F(PromotionFlowTest, MissingDependenciesUseTheBuiltInDefault) {
    remote->SetBehaviour(RemoteConfig::Behaviour::MissingDependencies);
    LogCapture log;
    Boot();
    Seconds(1.0);
    EXPECT_TRUE(log.Contains("Could not resolve all remote-configuration dependencies"));
    EXPECT_EQ(remote->fetches(), 0);
    EXPECT_EQ(Listed(), 3u);
}

// The interval 6 and the single game tell the cache apart from the built-in default, which would
// give 4 and three games.
TEST_F(PromotionFlowTest, AnUnusableRemoteValueFallsBackToTheCache) {
    const std::string cached =
        R"({"ShowInterval": 6, "IsStartRecommented": 0, "AdContent": [{"GameName": "Kept", "GamePackageId": "com.ravozi.siege", "GameTextureName": "RavoziSiege.png", "DisplayWeight": 1}]})";
    WriteFile(folder.path() + "/Cache/JsonData/HighlyPromotionLocalJson.txt", cached);
    // The outer object is sound and only the value inside it is broken, so the fetch itself
    // succeeds and it is the parsing that fails.
    WriteFile(folder.File("remote_config.json"), R"({"cross_promotion_config": "{broken"})");
    Boot();
    Seconds(1.0);
    EXPECT_EQ(config->showInterval, 6);
    ASSERT_EQ(Listed(), 1u);
    EXPECT_EQ(promotion->HighlyPromotionGameInfoList()[0].gameName, "Kept");
}

// Looks one second before and one second after the give-up limit. Until then the list stays empty,
// so a slow answer still has its chance.
TEST_F(PromotionFlowTest, AServiceThatNeverAnswersLeavesTheListToTheDefault) {
    remote->SetBehaviour(RemoteConfig::Behaviour::NeverAnswer);
    Boot();
    Seconds(RemoteConfigManager::kGiveUpSeconds - 1.0);
    EXPECT_EQ(Listed(), 0u);
    Seconds(2.0);
    EXPECT_EQ(Listed(), 3u);
}

TEST_F(PromotionFlowTest, TheRecommendedPanelFollowsThePlayCount) {
    Boot();
    Seconds(1.0);
    // The table below is worked out for an interval of 4; with another default its rows would be
    // wrong.
    ASSERT_EQ(config->showInterval, 4);
    SceneObject* holder = world.CreateObject("AdHighlyRecommented", Scripts::interfaceScript->gameObject());
    SceneObject* body = world.CreateObject("RecommentedSonTrans", holder);
    SceneObject* layer = world.CreateObject("AnimationLayerTrans", body);
    Image* picture = world.CreateObject("Image_App", layer)->AddComponent<Image>();
    auto* panel = holder->AddComponent<AdHighlyRecommented>();
    EXPECT_EQ(Scripts::adRecommend.get(), panel);
    struct Case {
        int plays;
        bool noCheck;
        bool shown;
        int playsAfter;
    };
    // The panel shows once the plays reach the interval, and the count then goes back to 0: 9
    // plays leave 0, not 9 - 4 = 5. With noCheck it shows at 3 plays too, but the count stays 3,
    // so a forced showing does not use up the plays.
    const Case cases[] = {{4, false, true, 0}, {3, false, false, 3}, {3, true, true, 3}, {9, false, true, 0}, {0, true, true, 0}};
    for (const Case& c : cases) {
        // The panel may still be up from the previous row, and the body must be hidden for the
        // check right after the call to mean anything.
        panel->HideAdHighlyRecommented();
        start->alreadyPlayTimes = c.plays;
        panel->CheckIsShowAdHighlyRecommented(c.noCheck);
        EXPECT_FALSE(panel->bodyShown()) << "the body is revealed half a second later";
        Seconds(0.6);
        EXPECT_EQ(panel->bodyShown(), c.shown) << c.plays << " plays";
        EXPECT_EQ(start->alreadyPlayTimes, c.playsAfter) << c.plays << " plays";
        if (c.shown) {
            EXPECT_EQ(picture->sprite, panel->adhrm.highlyGameIconTexture);
        }
    }
    // The layer pulses between 0.7 and 0.67 while the panel is up.
    const float s = layer->transform().localScale().x;
    // The last row shows the panel, so the pulse is still running here. The small margin allows
    // for float rounding at both ends.
    EXPECT_GE(s, 0.67f - 1e-4f);
    EXPECT_LE(s, 0.7f + 1e-4f);
}

TEST_F(PromotionFlowTest, TheFirstMenuVisitShowsNoAdvertAndTheFirstShowRuleShowsThePanelOnce) {
    Boot();
    SceneObject* holder = world.CreateObject("AdHighlyRecommented", Scripts::interfaceScript->gameObject());
    world.CreateObject("AnimationLayerTrans", world.CreateObject("RecommentedSonTrans", holder));
    auto* panel = holder->AddComponent<AdHighlyRecommented>();
    Seconds(1.5);  // the configuration arrives while the menu is up: shown at the first game known
    EXPECT_TRUE(panel->bodyShown());
    // Clearing the flag is what limits this showing to one; later ones go by the play count.
    EXPECT_FALSE(start->isFirstAppShowHighRecommented);
    panel->HideAdHighlyRecommented();
    AdHighlyRecommented::MenuVisit();  // the first visit of the run only notes itself
    EXPECT_TRUE(start->isShowAdsFromSettlement);
    // Waits past the half-second delay, so a panel wrongly started by this visit would be visible
    // by now.
    Seconds(0.6);
    EXPECT_FALSE(panel->bodyShown());
    // Equals the default interval, so the next check is due to show the panel and set the count to
    // 0.
    start->alreadyPlayTimes = 4;
    AdHighlyRecommented::MenuVisit();  // a later visit, no interstitial ready: the panel check
    Seconds(0.6);
    EXPECT_TRUE(panel->bodyShown());
    EXPECT_EQ(start->alreadyPlayTimes, 0);
}

TEST_F(PromotionFlowTest, ALaterMenuVisitShowsAReadyInterstitialAndChecksThePanelWhenItCloses) {
    auto* service = world.AddSystem<AdService>();
    // Holds the answer of each card shown instead of giving it, so the test decides when the
    // interstitial closes.
    std::vector<std::function<void(AdService::Outcome)>> cards;
    service->SetPresenter([&cards](AdService::Unit, std::function<void(AdService::Outcome)> anAnswer) { cards.push_back(std::move(anAnswer)); });
    world.CreateObject("Ads")->AddComponent<AdServicesManager>();
    Boot();
    SceneObject* holder = world.CreateObject("AdHighlyRecommented", Scripts::interfaceScript->gameObject());
    world.CreateObject("AnimationLayerTrans", world.CreateObject("RecommentedSonTrans", holder));
    auto* panel = holder->AddComponent<AdHighlyRecommented>();
    start->isShowAdsFromSettlement = true;  // not the first visit of the run
    Seconds(1.5);
    panel->HideAdHighlyRecommented();  // the first-show rule's showing is over
    // The first-show rule must be used up before the visit, or a panel seen later could be its
    // doing and not that of the play count.
    ASSERT_FALSE(start->isFirstAppShowHighRecommented);
    start->alreadyPlayTimes = 4;
    AdHighlyRecommented::MenuVisit();
    ASSERT_EQ(cards.size(), 1u) << "the interstitial comes first";
    Seconds(0.6);
    EXPECT_FALSE(panel->bodyShown()) << "the panel waits for the card to close";
    // Answering is what closes the card. Only then does the panel check run, and its half-second
    // delay starts here, hence the 0.7 seconds below.
    cards[0](AdService::Outcome::Completed);
    Seconds(0.7);
    EXPECT_TRUE(panel->bodyShown());
    EXPECT_EQ(start->alreadyPlayTimes, 0);
}

TEST_F(PromotionFlowTest, ThePromotionIconCyclesEveryFiveSecondsAndHidesWithoutGames) {
    std::vector<bool> announced;
    EventManager& events = EventDispatcher::GetInstance().GetEventManagerInstance();
    // The icon announces its state through this event, so the list collects each change in order
    // and back() is the latest one.
    const auto id = events.AddEventListener<bool>(EventStringEnum::OnPromotionAdsOn, [&announced](bool on) { announced.push_back(on); });
    SceneObject* holder = world.CreateObject("AdsPromotionIcon", Scripts::interfaceScript->gameObject());
    holder->AddComponent<Image>();
    world.CreateObject("Image_Ads", holder);
    auto* icon = holder->AddComponent<AdsPromotionIcon>();
    EXPECT_FALSE(icon->iconShown()) << "nothing to show before the list";
    Boot();
    Seconds(1.0);
    ASSERT_TRUE(icon->iconShown());
    std::vector<std::string> seen = {icon->_adsMessageItem.gameName};
    for (int k = 0; k < 3; ++k) {
        // The extra 0.1 carries each wait just past a change. Three waits add up to only 0.3
        // seconds of drift, far less than one period, so no game is skipped.
        Seconds(icon->_updateSpakeTime + 0.1);
        seen.push_back(icon->_adsMessageItem.gameName);
    }
    // There are three games and four readings, so the last one proves that the cycle wraps round
    // to the first.
    EXPECT_EQ(seen, (std::vector<std::string>{"Ravozi Rally", "Ravozi Skies", "Ravozi Siege", "Ravozi Rally"}));
    EXPECT_FALSE(announced.empty());
    EXPECT_TRUE(announced.back());

    // No other game: no entry, and the menu hears the icon is off.
    promotion->_highlyPromotionGameList.clear();
    HighlyPromotionGameInfo item;
    EXPECT_FALSE(promotion->GetIconAdsMessageItem(item));
    EXPECT_FALSE(announced.back());
    // The listener refers to a local vector, while the event manager belongs to a shared instance
    // that outlives this test. It has to be removed before the vector is gone.
    events.RemoveEventListener<bool>(EventStringEnum::OnPromotionAdsOn, id);
}

TEST_F(PromotionFlowTest, ThePauseCardShowsAWeightedGameAndOpensItsStorePage) {
    std::vector<std::string> opened;
    // Stands in for the system's link handling: the address is recorded and reported as opened.
    world.AddSystem<LinkOpener>([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Boot();
    SceneObject* card = world.CreateObject("AdHighlyRecommentedinPause", Scripts::interfaceScript->gameObject());
    // Starts closed, so that each SetActive(true) below is a real opening of the card.
    card->SetActive(false);
    SceneObject* body = world.CreateObject("RecommentedSonTrans", card);
    world.CreateObject("Image_Appset", body)->AddComponent<Image>();
    auto* pause = card->AddComponent<AdHighlyRecommentedinPause>();
    card->SetActive(true);  // the pause menu opens before any game is known
    EXPECT_FALSE(body->activeSelf());
    Seconds(1.0);
    // The first opening found no game and left the body hidden. Closing and opening again makes
    // the card choose anew, now that the list is filled.
    card->SetActive(false);
    card->SetActive(true);
    ASSERT_TRUE(body->activeSelf());
    ASSERT_TRUE(pause->hasEntry);
    pause->OnClickOpenBtn();
    // The choice is weighted and random, so the expected link is built from the entry the card
    // holds and not from a fixed id.
    EXPECT_EQ(opened, std::vector<std::string>{MoreGamesControllerFull::StoreLink(pause->adhrm.highlyGamePackageId)});
}

TEST_F(PromotionFlowTest, EachLevelStartIsOneAnalyticsLineWithoutPersonalData) {
    Boot();
    // Connects the interface's LogEvent link, through which the events below reach the analytics
    // file.
    GameWiring::ConnectAdverts();
    InterfaceLinks::LogEvent("LevelStartStory", "3", "StroyMode");
    InterfaceLinks::LogEvent("LevelStartZombie", "2", "ZombieMode");
    // The second argument becomes the key inside params and the third its value. The exact text
    // also shows that nothing else, such as a time or a device id, is added.
    EXPECT_EQ(ReadFile(folder.File("analytics.jsonl")),
              "{\"event\":\"LevelStartStory\",\"params\":{\"3\":\"StroyMode\"}}\n"
              "{\"event\":\"LevelStartZombie\",\"params\":{\"2\":\"ZombieMode\"}}\n");
    // Names that could carry anything else are refused.
    EXPECT_FALSE(analytics->LogEvent("Level Start", "3", "x"));
    EXPECT_FALSE(analytics->LogEvent("LevelStart", "a/b", "x"));
    analytics->SetEnabled(false);
    InterfaceLinks::LogEvent("LevelStartBattle", "1", "JianMieMode");
    // The count stays at the two lines above: the two refused names and the event sent after
    // switching off add nothing.
    EXPECT_EQ(analytics->written(), 2);
}

TEST_F(PromotionFlowTest, TheAnalyticsSettingTurnsTheFileOff) {
    // Set before Boot, because the setting is picked up while the managers are created; the check
    // below Boot runs before any time has passed.
    Data::Globals->Set("Analytics", DicEntry(false));
    Boot();
    EXPECT_FALSE(analytics->enabled());
    RemoteConfigManager::LogEvent("LevelStartStory", "1", "StroyMode");
    // The file must not exist at all, which is stricter than being empty.
    EXPECT_FALSE(std::filesystem::exists(folder.File("analytics.jsonl")));
}

}  // namespace
}  // namespace rv::test
