/*
 * Keeps the promotion list in step with a cache file. ApplyJsonData stores new text and schedules
 * LoadCachedList, which loads the packaged picture names, reads the cache file or, failing that,
 * the packaged text, and passes it to FillList. FillList matches entries against those picture
 * names, so the names must be loaded first. Without a usable folder the list is still built, from
 * the packaged text. GetIconAdsMessageItem then hands out the games one by one through
 * adsIconIndex.
 */
#include "services/PromotionGameManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/EventDispatcher.h"
#include "core/EventStringEnum.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/StorageSystem.h"
#include "platform/ui/SpriteSheet.h"
#include "services/PromotionConfig.h"

namespace rv {

RV_COMPONENT_KIND(PromotionGameManager);

namespace {
constexpr const char* kLog = "PromotionGameManager";

// The flush pushes buffered bytes out before the stream state is tested; without it a write error
// could show up only when the stream closes, after true was returned.
bool WriteBytes(const std::string& aPath, const std::string& aText) {
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    out << aText;
    out.flush();
    return static_cast<bool>(out);
}
}  // namespace

void PromotionGameManager::DescribeFields(FieldTable& f) {
    f.Add("_highlyJsonTxtName", &PromotionGameManager::_highlyJsonTxtName)
        .Add("targetFilePath", &PromotionGameManager::targetFilePath)
        .Add("_isHighlyPromotionDataDownLoad", &PromotionGameManager::_isHighlyPromotionDataDownLoad)
        .Add("adsIconIndex", &PromotionGameManager::adsIconIndex);
}

void PromotionGameManager::Awake() {
    instance = Ref<PromotionGameManager>(this);
    // A path that is already set is kept. Without a storage system it stays empty, which
    // EnsureCacheFolder takes as no caching.
    if (targetFilePath.empty()) {
        if (StorageSystem* storage = world().GetSystem<StorageSystem>())
            targetFilePath = (std::filesystem::path(storage->folder()) / "Cache" / "JsonData").string();
    }
}

void PromotionGameManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

std::string PromotionGameManager::CacheFile() const {
    return (std::filesystem::path(targetFilePath) / _highlyJsonTxtName).string();
}

// True means the folder exists when the call returns. Missing parent folders are made too, and
// file-system errors come back through the error code, to be logged here.
bool PromotionGameManager::EnsureCacheFolder(const char* aLogWhenMade) const {
    if (targetFilePath.empty()) {
        Log::Warning(kLog, "No user data folder in this run: the promotion list is not cached.");
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(targetFilePath, ec)) return true;
    Log::Info(kLog, Str(aLogWhenMade, targetFilePath));
    std::filesystem::create_directories(targetFilePath, ec);
    if (ec) {
        Log::Error(kLog, Str("Cannot make the cache folder ", targetFilePath, ": ", ec.message()));
        return false;
    }
    return true;
}

void PromotionGameManager::ApplyJsonData(bool, const std::string& aContent) {
    // The text is written as it came: UTF-8 names survive the cache.
    if (EnsureCacheFolder("Made the cache folder ") && !WriteBytes(CacheFile(), aContent))
        Log::Error(kLog, Str("Cannot write ", CacheFile()));
    // The manager may be destroyed before the delay is over; the reference lets the delayed call
    // notice that and do nothing. The call is scheduled even after a failed write and then works
    // from whatever source LoadCachedList finds.
    Ref<PromotionGameManager> self(this);
    Invoke("LoadCachedList", 0.2f, [self] {
        if (!self) return;
        self->_isHighlyPromotionDataDownLoad = true;
        self->LoadCachedList();
    });
}

void PromotionGameManager::LoadPackagedPictures() {
    // Cleared first, so a missing or unreadable sheet leaves no names, and FillList then keeps no
    // entry.
    _highlyLocalTexture2d.clear();
    const Resources* resources = world().resources();
    if (!resources) return;
    std::unique_ptr<SpriteSheet> sheet;
    try {
        sheet = SpriteSheet::Load(*resources, kPictureSheet);
    } catch (const std::exception& e) {
        Log::Error(kLog, Str("The promotion pictures cannot be read: ", e.what()));
    }
    if (sheet) _highlyLocalTexture2d = sheet->Names();
}

void PromotionGameManager::LoadCachedList() {
    LoadPackagedPictures();
    const bool cached = EnsureCacheFolder("not dictionary   ");
    std::string text;
    std::error_code ec;
    if (cached && std::filesystem::exists(CacheFile(), ec)) {
        Log::Info(kLog, "Already Had");
        std::ifstream in(CacheFile(), std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        if (in.bad()) Log::Error(kLog, Str("Cannot read ", CacheFile()));
        else text = read.str();
    } else {
        Log::Info(kLog, " not saved");
        const Resources* resources = world().resources();
        std::optional<std::string> packaged = resources ? resources->ReadText(kPackagedText) : std::nullopt;
        if (!packaged) {
            Log::Error(kLog, Str("The packaged promotion list ", kPackagedText, " is missing."));
            return;
        }
        text = *packaged;
        // Seeds the cache, so that the next call finds the file. A failed write does not stop this
        // call, since the text is already in memory.
        if (cached && !WriteBytes(CacheFile(), text)) Log::Error(kLog, Str("Cannot write ", CacheFile()));
    }
    // An empty text leaves the present list as it is.
    if (!text.empty()) FillList(text);
}

bool PromotionGameManager::FillList(const std::string& aText) {
    PromotionConfig config = PromotionConfig::Parse(aText);
    for (const std::string& refused : config.refused) Log::Warning(kLog, "Left out of the promotion list: " + refused);
    if (!config.complete) {
        Log::Error(kLog, "The promotion list is not rebuilt: " + config.error);
        return false;
    }
    // The old list goes only after the new text was read completely; a text that stops the reading
    // returned above and left the list alone.
    _highlyPromotionGameList.clear();
    for (HighlyPromotionGameInfo& info : config.entries) {
        // "RavoziRally.png" becomes "RavoziRally", the form of the sheet's sprite names. Parse
        // lets through only names of at least five characters, so the subtraction cannot wrap.
        const std::string base = info.textureName.substr(0, info.textureName.size() - 4);
        if (std::find(_highlyLocalTexture2d.begin(), _highlyLocalTexture2d.end(), base) == _highlyLocalTexture2d.end()) {
            // Only packaged pictures are shown: nothing downloads pictures into the cache.
            Log::Info(kLog, "Image Not Load");
            continue;
        }
        info.highlyGameIconTexture = base;
        if (info.highlyGamePackageId != kOwnPackageId) _highlyPromotionGameList.push_back(info);
        Log::Info(kLog, "local highly Textrue download success");
        // Raised once for each entry with a packaged picture, this game's own entry included,
        // although that one is not put in the list.
        EventDispatcher::GetInstance().GetEventManagerInstance().TriggerEvent(EventStringEnum::OnHighlyRecommentedDataDownload);
    }
    return true;
}

std::vector<HighlyPromotionGameInfo> PromotionGameManager::GetMoreGameIconListWithOutSelf() const {
    std::vector<HighlyPromotionGameInfo> list;
    for (const HighlyPromotionGameInfo& info : _highlyPromotionGameList)
        if (info.highlyGamePackageId != kOwnPackageId) list.push_back(info);
    return list;
}

bool PromotionGameManager::GetIconAdsMessageItem(HighlyPromotionGameInfo& anItem) {
    std::vector<HighlyPromotionGameInfo> list = GetMoreGameIconListWithOutSelf();
    // The index can be past the end after the last game was handed out, or because the list was
    // rebuilt shorter. With three games the calls use 0, 1 and 2, leave 3 behind, and the next
    // call starts again at 0.
    if (adsIconIndex < 0 || adsIconIndex >= static_cast<int32_t>(list.size())) adsIconIndex = 0;
    EventManager& events = EventDispatcher::GetInstance().GetEventManagerInstance();
    if (list.empty()) {
        events.TriggerEvent(EventStringEnum::OnPromotionAdsOn, false);
        return false;
    }
    // The index counts positions in the filtered copy, not in _highlyPromotionGameList.
    anItem = list[static_cast<size_t>(adsIconIndex)];
    ++adsIconIndex;
    events.TriggerEvent(EventStringEnum::OnPromotionAdsOn, true);
    return true;
}

}  // namespace rv
