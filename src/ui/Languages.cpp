/*
 * Reads the device language from the environment, tests it for Portuguese and hands the resulting
 * language name to XLocalization.
 */
#include "ui/Languages.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "ui/XLocalization.h"

namespace rv {

void Languages::Init(const std::string& branding) { Init(branding, DeviceLanguage()); }

void Languages::Init(const std::string& branding, const std::string& deviceLanguage) {
    Log::Info("Languages", "Init called.");
    Log::Info("Languages", "Branding is: " + branding);
    XLocalization::SetLanguage(IsPortuguese(deviceLanguage) ? Portuguese : English);
    Log::Info("Languages", "Language set to: " + XLocalization::language());
}

std::string Languages::DeviceLanguage() {
    // The order the C library itself consults for messages.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first filled one decides alone: LANGUAGE "en"
        // with LANG "pt_BR" gives English.
        if (value && *value) return value;
    }
    return "";
}

// The third character must be a separator, so a longer code that merely begins with "pt" fails;
// "en:pt_BR" fails too, as just the start is compared.
bool Languages::IsPortuguese(const std::string& deviceLanguage) {
    // "pt", "pt_BR.UTF-8", "pt-PT", and a LANGUAGE list that starts with Portuguese ("pt_BR:en").
    return deviceLanguage.size() >= 2 && deviceLanguage.compare(0, 2, "pt") == 0 &&
           (deviceLanguage.size() == 2 || deviceLanguage[2] == '_' || deviceLanguage[2] == '-' ||
            deviceLanguage[2] == '.' || deviceLanguage[2] == ':' || deviceLanguage[2] == '@');
}

}  // namespace rv
