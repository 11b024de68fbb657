#pragma once

#include <chrono>
#include <cstdint>

extern "C"
{
#include <libavutil/mathematics.h>
}

// The decoder's times: milliseconds of a monotonic clock, and the bounds that keep a file's
// timestamps within what the clock counts.
namespace VideoTime
{
// The latest time a file may give (a year): a damaged timestamp stays within what the clock counts.
constexpr int64_t MaxMs = int64_t(1000) * 3600 * 24 * 365;
// The longest a picture is held: a picture whose next one is further away (a damaged rate) gives
// way to it after this; in a file that gives no duration, also the longest gap between two
// pictures of one stream.
constexpr int64_t MaxHoldMs = 60000;
// A picture later than the file's duration by more than this, and far after the one before, is
// not one of its pictures: the stream has ended there.
constexpr int64_t EndMarginMs = 1000;

// `ticks` of `timeBase` in ms, within 0 to MaxMs: a damaged timestamp beyond what the clock counts
// (a rescaling that overflows included) is the latest time, and none before the start is earlier
// than 0.
inline int64_t ToMs(int64_t ticks, AVRational timeBase)
{
    if (ticks <= 0 || timeBase.num <= 0 || timeBase.den <= 0)
        return 0;
    const int64_t ms = av_rescale_q(ticks, timeBase, AVRational{1, 1000});
    return ms < 0 || ms > MaxMs ? MaxMs : ms;
}

// The time from timestamp `from` to `ticks`, under the same rule: none before `from` is earlier than
// 0, and a span beyond what the clock counts is the latest time.
inline int64_t SpanMs(int64_t ticks, int64_t from, AVRational timeBase)
{
    if (ticks <= from)
        return 0;
    int64_t span = 0;
    if (__builtin_sub_overflow(ticks, from, &span))
        return MaxMs;
    return ToMs(span, timeBase);
}

// Now on the monotonic clock, in ms; never 0, which a time kept leaves for "not yet" (the liveness
// unit's last look).
inline int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count() +
           1;
}
} // namespace VideoTime
