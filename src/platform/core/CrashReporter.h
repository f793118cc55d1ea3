#pragma once
// Writes a short report (signal, build id, the last log lines) into the user data folder when the
// process dies of a fatal signal, says where on stderr, then lets the signal kill the process.
#include <string>

namespace rv {

class CrashReporter {
public:
    // Handles SIGSEGV, SIGABRT, SIGFPE, SIGILL and SIGBUS from now on. Reports go to
    // `<dataDir>/crash-<n>.txt`, n one above the highest report already there. Creates `dataDir`
    // when missing. Returns false, with a log line, when the folder cannot be made or its path is too
    // long; the handlers are then left as they were. Calling it again moves the reports.
    static bool Install(const std::string& dataDir, const std::string& buildId);
    // Puts back the handlers that were there before Install.
    static void Uninstall();
    static bool IsInstalled();
    // Where the next report will be written (a later number if that file appears meanwhile).
    static std::string NextReportPath();
};

}  // namespace rv
