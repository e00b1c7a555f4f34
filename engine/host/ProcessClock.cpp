/*
 * Measures the process's age as system uptime minus its start time, both counted from boot, and
 * falls back to a steady clock when either reading is missing.
 */
#include "engine/host/ProcessClock.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

// Process start in seconds after boot, from field 22 of /proc/self/stat; negative when unknown.
double startAfterBoot() {
#if defined(__linux__)
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    // The command name in parentheses may itself hold spaces or ')', so only the last ')' surely
    // ends it.
    const auto close = line.rfind(')');
    if (close == std::string::npos) {
        return -1.0;
    }
    // Skips the ')' and the space, so the first word read is field 3. Field 22 is in clock ticks:
    // 12345 at 100 per second gives 123.45.
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
        if (i == 22) {
            return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
        }
    }
#endif
    return -1.0;
}

double uptime() {
    std::ifstream in("/proc/uptime");
    double up = -1.0;
    in >> up;
    return in ? up : -1.0;
}

}  // namespace

double ProcessClock::secondsSinceStart() {
    const double start = startAfterBoot();
    const double up = uptime();
    if (start >= 0.0 && up >= 0.0) {
        return up - start;
    }
    // Set by the first call that gets here, which therefore returns about zero.
    static const auto first = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
}

}  // namespace engine
