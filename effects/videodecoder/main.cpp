// The media editor's video decoder: GTVideoDecoder WIDTH HEIGHT FILE. FFmpeg's libraries open and
// decode the file here, in a process of its own, so that a damaged file that crashes or hangs the
// decoder takes down only this process; the editor then shows the video as unplayable. It answers
// the editor's requests on its standard input and sends the file's pictures, scaled down to fit in
// WIDTH x HEIGHT, on its standard output (effects/videoprotocol/videoprotocol.h).
//
// Its parts follow the pipeline of a player: CReader reads the file's packets on a thread of its
// own, CPictureDecoder decodes them into timed pictures on another, and CPlayer, on this thread,
// carries out the requests, paces the pictures against a monotonic clock, converts them
// (CConverter) and sends them (COutput). At load it sends the duration and the first picture, then
// Loaded; a file without a picture gets Failed. The stream ends where its pictures end: at the end
// of what can be read, where a picture lies far past the one before and past the file's duration,
// or where the reading stalls in what is no video. What a slow, stalled or stuck reading or
// decoding comes to is CLiveness's to say (liveness.h): while the decoder works or waits for a
// picture due later, it tells the editor it is alive, and it falls silent once a thread is caught
// in a library call, so the editor's bounds judge only a decoder gone silent.
#include "effects/videodecoder/player.h"
#include "effects/videodecoder/testsettings.h"
#include "effects/videoprotocol/videoprotocol.h"

extern "C"
{
#include <libavutil/log.h>
}

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
bool ParseSide(const char* text, int* side)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < VideoProtocol::MinSide ||
        value > VideoProtocol::MaxSide)
        return false;
    *side = int(value);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    int width = 0, height = 0;
    if (argc != 4 || !ParseSide(argv[1], &width) || !ParseSide(argv[2], &height))
    {
        std::fprintf(stderr, "usage: GTVideoDecoder WIDTH HEIGHT FILE (sides %d to %d)\n",
                     VideoProtocol::MinSide, VideoProtocol::MaxSide);
        return 2;
    }
    // A write to a closed pipe fails with EPIPE instead of killing the process unannounced.
    ::signal(SIGPIPE, SIG_IGN);
    // A damaged file would fill the program's console with the libraries' complaints.
    av_log_set_level(AV_LOG_FATAL);
    CDecoderTestSettings settings;
    std::string error;
    if (!settings.Parse(std::getenv("GT_VIDEO_DECODER_TEST"), &error))
    {
        std::fprintf(stderr, "GTVideoDecoder: GT_VIDEO_DECODER_TEST: %s\n", error.c_str());
        return 2;
    }
    CPlayer player(width, height, settings);
    player.Run(argv[3]);
}
