#pragma once

// TCP keep-alive of each phone connection the smartphone server accepts: the first probe after
// nIdleS seconds without traffic, then one every nIntervalS seconds; nCount probes unanswered end
// the connection. Data left unacknowledged for as long (a phone that vanished before acknowledging
// its snapshot, for instance) ends it too.
struct CSPKeepAlive
{
    int nIdleS = 10;
    int nIntervalS = 2;
    int nCount = 3;
    // How long a phone that answers nothing any more keeps its connection, at most.
    int BoundMs() const { return 1000 * (nIdleS + nIntervalS * nCount); }
};
