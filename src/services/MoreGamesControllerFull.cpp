/*
 * Reads the interface level out of the operating-system description and opens web pages through
 * the world's LinkOpener. Awake publishes the instance and parses the level; Start only marks the
 * page as loaded. Show and OpenStorePage both end in OpenLink, which alone talks to the opener,
 * and OpenStorePage first passes the id through StoreLink, whose empty result stops it.
 */
#include "services/MoreGamesControllerFull.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/core/SystemInfo.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/World.h"
#include "platform/services/LinkOpener.h"
#include "services/PromotionConfig.h"

namespace rv {

RV_COMPONENT_KIND(MoreGamesControllerFull);

namespace {
constexpr const char* kLog = "MoreGamesControllerFull";
}

void MoreGamesControllerFull::DescribeFields(FieldTable& f) {
    f.Add("url", &MoreGamesControllerFull::url).Add("androidApiLevel", &MoreGamesControllerFull::androidApiLevel);
}

// "Android / API-27" gives '2' and '7', so 27; "API-9 " fails because the second character is a
// space.
int32_t MoreGamesControllerFull::ParseApiLevel(std::string_view aDescription, std::string* aWarning) {
    const size_t at = aDescription.find("API-");
    auto fail = [&](const std::string& why) {
        if (aWarning) *aWarning = why;
        return 0;
    };
    if (at == std::string_view::npos) return fail("no \"API-\" in the system description");
    // find matched four characters, so at + 4 is at most the length and substr cannot throw. A
    // text that ends early gives a shorter piece, which the size test stops before digits[1] is
    // read.
    const std::string_view digits = aDescription.substr(at + 4, 2);
    if (digits.size() < 2) return fail("the system description ends after \"API-\"");
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return fail(Str("\"", digits, "\" after \"API-\" is not a number"));
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

std::string MoreGamesControllerFull::StoreLink(const std::string& aPackageId) {
    if (!PromotionConfig::IsPackageId(aPackageId)) return "";
    return kStoreWebPage + aPackageId;
}

bool MoreGamesControllerFull::OpenLink(World& aWorld, const std::string& aUrl) {
    LinkOpener* opener = aWorld.GetSystem<LinkOpener>();
    if (!opener) {
        Log::Warning(kLog, Str("This build cannot open links; ", aUrl, " stays closed."));
        return false;
    }
    return opener->Open(aUrl);
}

bool MoreGamesControllerFull::OpenStorePage(World& aWorld, const std::string& aPackageId) {
    const std::string link = StoreLink(aPackageId);
    if (link.empty()) {
        Log::Warning(kLog, Str("\"", aPackageId, "\" is not a package id; no store page is opened."));
        return false;
    }
    return OpenLink(aWorld, link);
}

void MoreGamesControllerFull::Awake() {
    Instance = Ref<MoreGamesControllerFull>(this);
    // A description set before Awake is kept and parsed in place of the system's own.
    if (operatingSystem.empty()) operatingSystem = SystemInfo::OperatingSystem();
    std::string warning;
    androidApiLevel = ParseApiLevel(operatingSystem, &warning);
    // Desktop systems name no interface level; only a described one that is unreadable is news.
    if (!warning.empty() && operatingSystem.find("API-") != std::string::npos) Log::Warning(kLog, warning);
}

void MoreGamesControllerFull::Start() { Load(); }

void MoreGamesControllerFull::OnDestroy() {
    // A later instance may have taken the reference over in its Awake, so only the current holder
    // clears it.
    if (Instance.get() == this) Instance.reset();
}

// The level alone does not decide: the description must also contain "Android".
bool MoreGamesControllerFull::isAndroidHighANR() const {
    return androidApiLevel == 27 && operatingSystem.find("Android") != std::string::npos;
}

void MoreGamesControllerFull::Load() {
    // Without an in-game web view there is nothing to preload: the browser loads the page.
    if (loaded) return;
    loaded = true;
}

void MoreGamesControllerFull::Show() {
    // The system browser stands in for the web view on every desktop, as on the devices where
    // the web view stalls.
    Log::Info(kLog, Str("Opening the more-games page ", url));
    OpenLink(world(), url);
}

void MoreGamesControllerFull::Hide() {}

}  // namespace rv
