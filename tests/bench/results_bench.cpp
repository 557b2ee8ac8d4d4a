// Speed of the results along the members, their JSON text and the frame
// picture on the largest frames the skyline allows: a 2,185-node
// continuous beam and the tallest generated multi-storey frames.
// Run by hand: build/bin/korvel_results_bench
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "analysis/driver.h"
#include "model/frame.h"
#include "picture/frame_painter.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "results/frame_results.h"
#include "results/results_json.h"

namespace korvel {
namespace {

// A computed frame from a generator script of the source tree, computed once.
const Frame& computedFrame(const std::string& command) {
    static std::map<std::string, std::unique_ptr<Frame>> cache;
    auto& slot = cache[command];
    if (slot) return *slot;
    FILE* p = ::popen((std::string(KORVEL_SOURCE_DIR) + "/" + command).c_str(), "r");
    if (!p) throw std::runtime_error("cannot run " + command);
    std::string text;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    ::pclose(p);
    slot = std::make_unique<Frame>();
    resetAll(*slot);
    giandata(*slot, text);
    Report report;
    runAnalysis(*slot, report);
    return *slot;
}

void BM_Results(benchmark::State& state, const char* command) {
    const Frame& f = computedFrame(command);
    for (auto _ : state) benchmark::DoNotOptimize(computeResults(f));
    state.counters["members"] = static_cast<double>(f.elementCount);
}

void BM_Json(benchmark::State& state, const char* command) {
    const FrameResults r = computeResults(computedFrame(command));
    for (auto _ : state) benchmark::DoNotOptimize(resultsJson(r));
}

void BM_Picture(benchmark::State& state, const char* command, View view) {
    PictureInput in;
    in.results = computeResults(computedFrame(command));
    QImage image(1600, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        paintFrame(p, QRectF(0, 0, 1600, 1100), in, view);
    }
}

constexpr const char* kChain = "tests/bench/gen_model.sh 2185 1";
constexpr const char* kTall = "tools/gen_frame.sh 681 1";
constexpr const char* kWide = "tools/gen_frame.sh 128 4";

BENCHMARK_CAPTURE(BM_Results, chain_2185_nodes, kChain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Results, frame_681x1, kTall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Results, frame_128x4, kWide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Json, chain_2185_nodes, kChain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Json, frame_681x1, kTall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, chain_model, kChain, View::Model)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, chain_M, kChain, View::Moment)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, chain_deformed, kChain, View::Deformed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, frame_681x1_model, kTall, View::Model)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, frame_681x1_M, kTall, View::Moment)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, frame_681x1_V, kTall, View::Shear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, frame_681x1_reactions, kTall, View::Reactions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, frame_128x4_M, kWide, View::Moment)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
