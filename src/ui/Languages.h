#pragma once
// Chooses the interface language at start-up from the device's language: Portuguese devices get
// "Portuguese (BR)", every other one "English (US)".
#include <string>

namespace rv {

class Languages {
public:
    Languages() = delete;

    static inline const std::string English = "English (US)";
    static inline const std::string Portuguese = "Portuguese (BR)";

    // Logs the branding and sets XLocalization's language from the device language.
    static void Init(const std::string& branding);
    static void Init(const std::string& branding, const std::string& deviceLanguage);
    // The device language as the environment names it ("pt_BR.UTF-8", "en_US", ...), or "".
    static std::string DeviceLanguage();
    static bool IsPortuguese(const std::string& deviceLanguage);
};

}  // namespace rv
