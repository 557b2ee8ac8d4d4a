// Speed of the live reading of a raw data text, as the window runs it after
// each pause in typing. The text is the continuous beam of gen_model.sh:
// NODES nodes along X, fixed at node 1, on Y rollers every tenth node, a
// load at every node and a uniform load on every member.
// Run by hand: build/bin/korvel_live_bench
#include <benchmark/benchmark.h>

#include <string>

#include "rawdata/live_reading.h"

namespace korvel {
namespace {

std::string beamText(long nodes, long cases) {
    const long rollers = (nodes - 1) / 10;
    std::string t = "\"连续梁\",\"BENCH\",\"\"\r\n";
    t += "2.1e8," + std::to_string(nodes - 1) + "," + std::to_string(nodes) + "," +
         std::to_string(3 + rollers) + "," + std::to_string(cases) + "\r\n";
    for (long i = 1; i < nodes; ++i)
        t += std::to_string(i) + "," + std::to_string(i + 1) + ",0.0102,3.224e-4\r\n";
    for (long i = 1; i <= nodes; ++i)
        t += std::to_string(static_cast<double>(i - 1) * 1.5) + ",0\r\n";
    t += "11,0\r\n12,0\r\n13,0\r\n";
    for (long k = 11; k <= nodes; k += 10) t += std::to_string(k * 10 + 2) + ",0\r\n";
    t += std::to_string(nodes) + "\r\n";
    for (long i = 1; i <= nodes; ++i) {
        t += std::to_string(i) + "," + std::to_string(i % 3) + ",-" + std::to_string(i % 7 + 1) +
             "," + std::to_string(static_cast<double>(i % 5) * 0.5) + "\r\n";
    }
    t += std::to_string(nodes - 1) + "\r\n";
    for (long i = 1; i < nodes; ++i) {
        t += std::to_string(i) + "," + (i % 2 != 0 ? "4" : "2") + ",-" + std::to_string(i % 9 + 1) +
             ",0.75\r\n";
    }
    return t;
}

void BM_LiveReading(benchmark::State& state) {
    const std::string text = beamText(state.range(0), 1);
    for (auto _ : state) {
        LiveReading r = readLive(text);
        if (r.state != LiveState::Complete) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LiveReading)->Arg(2000)->Unit(benchmark::kMillisecond);

// The text cut in the middle of the node rows: the reading stops there.
void BM_LiveReadingIncomplete(benchmark::State& state) {
    std::string text = beamText(state.range(0), 1);
    text.resize(text.size() / 3);
    for (auto _ : state) {
        LiveReading r = readLive(text);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LiveReadingIncomplete)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel

BENCHMARK_MAIN();
