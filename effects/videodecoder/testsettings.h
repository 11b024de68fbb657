#pragma once

#include "effects/videodecoder/liveness.h"

#include <string>

// What a test may set in the decoder, through the environment variable GT_VIDEO_DECODER_TEST, which
// the tests alone set, for the decoder's process: the liveness bounds, so that each rule can be
// tried a little under and a little over its bound without minutes of waiting, and a hook that holds
// the pacing loop up as a loaded machine may. Its text is NAME=VALUE pairs separated by commas, each
// value a count of milliseconds from 0 to a day:
//   read-blocked, end-blocked, scan-cpu, end-scan-cpu, load-cpu, codec-blocked, spin-cpu
//                the bounds of CLivenessBounds (liveness.h), in that order
//   late         a round of the pacing loop that took no picture while playing lets the next
//                picture's time pass by this much before the loop goes to sleep
struct CDecoderTestSettings
{
    CLivenessBounds bounds;
    int nLateMs = 0;

    // Reads `text` (null or empty: nothing changes); false with `error` saying what is not
    // understood.
    bool Parse(const char* text, std::string* error);
};
