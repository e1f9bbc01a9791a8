#include "core/local_time.h"

#include <cstdio>

namespace pilotsmith {

std::tm localCalendarTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
#if defined(_WIN32)
    localtime_s(&parts, &seconds);
#else
    localtime_r(&seconds, &parts);
#endif
    return parts;
}

std::string isoLocalTimeText(std::filesystem::file_time_type when) {
    const auto systemTime = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(when));
    const std::tm parts = localCalendarTime(systemTime);
    char stamp[40];
    const auto length = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S%z", &parts);
    std::string text(stamp, length);
    // strftime writes the offset as +hhmm; ISO 8601's extended form, used for the rest of
    // the stamp, writes +hh:mm.
    const auto sign = text.size() >= 5 ? text[text.size() - 5] : ' ';
    if (sign == '+' || sign == '-') {
        const std::string minutes = text.substr(text.size() - 2);
        text.resize(text.size() - 2);
        text += ':';
        text += minutes;
    }
    return text;
}

} // namespace pilotsmith
