#pragma once
// The more-games page and the store pages of promoted games. The desktop build has no in-game web
// view: the page opens in the system browser through the link opener, which takes http and https
// links only and never a shell. Store pages open as web links to the store.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rv {

class FieldTable;

class MoreGamesControllerFull : public Component {
public:
    static inline Ref<MoreGamesControllerFull> Instance;
    static constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";
    // The form an Android build opens; kept for that build, never opened here.
    static constexpr const char* kStoreAppPage = "market://details?id=";

    std::string url = "https://ravozi.github.io/more-games/";
    int32_t androidApiLevel = 0;

    static void DescribeFields(FieldTable& f);

    bool Loaded() const { return loaded; }
    void Show();
    void Hide();
    void Load();
    bool isAndroidHighANR() const;

    // The interface level in an operating-system description: the two characters after the first
    // "API-" as a number; 0, with `aWarning` set, when they are missing or not digits.
    static int32_t ParseApiLevel(std::string_view aDescription, std::string* aWarning = nullptr);
    // The store's web page of a package; "" for anything that is not a package id.
    static std::string StoreLink(const std::string& aPackageId);
    // Opens the store page of a package through the link opener; false when refused.
    static bool OpenStorePage(World& aWorld, const std::string& aPackageId);
    static bool OpenLink(World& aWorld, const std::string& aUrl);

    std::string operatingSystem;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool loaded = false;
};

}  // namespace rv
