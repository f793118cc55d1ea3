/*
 * Asks the crash reporter at start whether it is installed, keeps the answer for reporting(), and
 * logs the path of the next report or an error.
 */
#include "services/CrashReportInit.h"

#include "platform/core/CrashReporter.h"
#include "platform/core/Log.h"
#include "platform/core/Str.h"
#include "platform/scene/ComponentRegistry.h"

namespace rv {

RV_COMPONENT_KIND(CrashReportInit);

void CrashReportInit::Start() {
    reporting_ = CrashReporter::IsInstalled();
    if (reporting_)
        Log::Info("CrashReportInit", Str("Crash reports are on; the next goes to ", CrashReporter::NextReportPath()));
    else
        Log::Error("CrashReportInit", "Could not resolve all crash-report dependencies: the crash reporter is not installed.");
}

}  // namespace rv
