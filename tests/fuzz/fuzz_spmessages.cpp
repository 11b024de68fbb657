// The byte stream of a smartphone connection as the server reads it: the first byte gives how
// many bytes arrive per read (0: all at once), the rest is what the phone sends. Every value the
// scanner cuts goes through the request reader; the bytes are also written into a snapshot as a
// scene name, which must still be one JSON value.
#include "Common/SmartPhones/spmessages.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool InByte(int v)
{
    return v >= 0 && v <= 255;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = data[0] & 0x3F;
    const char* p = reinterpret_cast<const char*>(data + 1);
    const char* const end = reinterpret_cast<const char*>(data + size);

    CSPScanner scanner;
    bool broken = false;
    while (p < end && !broken)
    {
        const char* const stop = chunk == 0 || size_t(end - p) < chunk ? end : p + chunk;
        while (p < stop)
        {
            const char* const before = p;
            const CSPScanner::Status status = scanner.Feed(p, stop);
            Check(p >= before && p <= stop);
            if (status == CSPScanner::Malformed)
            {
                broken = true;
                break;
            }
            if (status == CSPScanner::Incomplete)
            {
                Check(p == stop);
                break;
            }
            const std::string& value = scanner.Value();
            Check(!value.empty() && value.size() <= CSPScanner::kMaxValueSize);
            SPRequest request;
            if (ReadRequest(value, request) == SPRead::Request)
            {
                Check(request.typ >= 0 && request.typ <= 4);
                Check(InByte(request.color.r) && InByte(request.color.g) && InByte(request.color.b) &&
                      InByte(request.color.w));
                Check(request.scene.name.isEmpty() && request.prog.name.isEmpty());
            }
        }
    }

    Scene scene;
    scene.name = QByteArray(reinterpret_cast<const char*>(data), int(size));
    Check(nlohmann::json::accept(WriteSnapshot({scene}, {}, Color(), Command())));
    return 0;
}
