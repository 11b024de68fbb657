// The live-board password hash: PBKDF2-HMAC-SHA-256 at the iteration count of the settings, chosen
// to take about 50 ms on the build machine (a guess costs as much).
#include "bench/benchmain.h"
#include "files/inifile.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_PasswordHash(benchmark::State& state)
{
    CIniFile ini;
    for (auto _ : state)
        ini.SetLivePassword(QStringLiteral("open sesame"));
    state.counters["iterations"] = CIniFile::PasswordIterations;
}
BENCHMARK(BM_PasswordHash)->Unit(benchmark::kMillisecond);
} // namespace

GT_BENCHMARK_MAIN()
