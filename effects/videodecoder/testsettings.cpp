/*
 * Reads the pairs in order and writes each value as soon as it is read, so a text refused partway
 * keeps the pairs before the faulty one.
 */
#include "effects/videodecoder/testsettings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr long long DayMs = 24LL * 3600 * 1000;
} // namespace

bool CDecoderTestSettings::Parse(const char* text, std::string* error)
{
    if (!text)
        return true;
    const std::string all(text);
    size_t at = 0;
    while (at < all.size())
    {
        // With no comma left, find gives npos and the pair runs to the text's end; a trailing
        // comma just ends the loop, while an empty pair (",,") is refused below.
        const size_t comma = std::min(all.find(',', at), all.size());
        const std::string pair = all.substr(at, comma - at);
        at = comma + 1;
        const size_t equals = pair.find('=');
        const std::string name = pair.substr(0, equals);
        const char* value = equals == std::string::npos ? "" : pair.c_str() + equals + 1;
        char* end = nullptr;
        errno = 0;
        const long long ms = std::strtoll(value, &end, 10);
        // The whole value must be digits from 0 to DayMs: "late=5x" leaves end at "x" and is
        // refused, as is "late" with no "=".
        if (!*value || *end || errno != 0 || ms < 0 || ms > DayMs)
        {
            *error = "\"" + pair + "\" is not NAME=MILLISECONDS";
            return false;
        }
        // A name given twice keeps its last value.
        int64_t* bound = name == "read-blocked"    ? &bounds.nReadBlockedMs
                         : name == "end-blocked"   ? &bounds.nEndBlockedMs
                         : name == "scan-cpu"      ? &bounds.nScanCpuMs
                         : name == "end-scan-cpu"  ? &bounds.nEndScanCpuMs
                         : name == "load-cpu"      ? &bounds.nLoadCpuMs
                         : name == "codec-blocked" ? &bounds.nCodecBlockedMs
                         : name == "spin-cpu"      ? &bounds.nSpinCpuMs
                                                   : nullptr;
        if (bound)
            *bound = ms;
        else if (name == "late")
            nLateMs = int(ms);
        else
        {
            *error = "\"" + name + "\" is no setting";
            return false;
        }
    }
    return true;
}
