// Speed of the results along the members, their JSON text and the frame
// picture on the largest frames the skyline allows: a 2,185-node
// continuous beam and the tallest generated multi-storey frames; and the
// model view of a 2,000-node model as it is read, with the look-up of the
// row and of the values under the pointer; the influence line of a
// 2,000-node beam, a train over it and its picture.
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
#include <utility>
#include <vector>

#include "analysis/driver.h"
#include "influence/influence_line.h"
#include "influence/train_extremes.h"
#include "model/frame.h"
#include "picture/frame_painter.h"
#include "picture/picture_probe.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "results/frame_results.h"
#include "results/results_json.h"

namespace korvel {
namespace {

// A frame read from a generator script of the source tree, computed once
// unless `compute` is false.
const Frame& generatedFrame(const std::string& command, bool compute) {
    static std::map<std::pair<std::string, bool>, std::unique_ptr<Frame>> cache;
    auto& slot = cache[{command, compute}];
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
    if (compute) runAnalysis(*slot, report);
    return *slot;
}

const Frame& computedFrame(const std::string& command) { return generatedFrame(command, true); }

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

// The model view of a model read and not computed, as the window shows it
// while the text is typed or after "输入完毕".
void BM_ModelView(benchmark::State& state, const char* command) {
    PictureInput in;
    in.results = modelResults(generatedFrame(command, false));
    in.highlight = {ItemKind::Element, 1000};
    QImage image(1600, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        paintFrame(p, QRectF(0, 0, 1600, 1100), in, View::Model);
    }
    state.counters["nodes"] = static_cast<double>(in.results.model.nodes.size());
}

// One pointer move over the model view: the row under it.
void BM_ItemAt(benchmark::State& state, const char* command) {
    PictureInput in;
    in.results = modelResults(generatedFrame(command, false));
    const QRectF area(0, 0, 1600, 1100);
    double x = 0;
    for (auto _ : state) {
        x = x > 1500 ? 0 : x + 7;
        benchmark::DoNotOptimize(itemAt(area, in, {}, QPointF(50 + x, 550)));
    }
}

// One pointer move over the moment diagram: the values under it.
void BM_ProbeAt(benchmark::State& state, const char* command) {
    PictureInput in;
    in.results = computeResults(computedFrame(command));
    const PictureProbe probe(in, View::Moment);
    const QRectF area(0, 0, 1600, 1100);
    double x = 0;
    for (auto _ : state) {
        x = x > 1500 ? 0 : x + 7;
        benchmark::DoNotOptimize(probe.at(area, {}, QPointF(50 + x, 545)));
    }
}

// The influence line of M at the middle of a 2,000-node beam, the unit load
// travelling all its 1,999 elements.
std::shared_ptr<const InfluenceLine> midspanLine(const Frame& f) {
    const long elements = static_cast<long>(f.elementCount);
    std::vector<long> path;
    for (long e = 1; e <= elements; ++e) path.push_back(e);
    InfluenceQuantity q;
    q.kind = InfluenceKind::M;
    q.element = elements / 2;
    q.x = 0.75;
    return std::make_shared<const InfluenceLine>(f, q, path, UnitLoad::DownY);
}

void BM_InfluenceLine(benchmark::State& state, const char* command) {
    const Frame& f = computedFrame(command);
    for (auto _ : state) benchmark::DoNotOptimize(midspanLine(f));
}

void BM_InfluenceTrain(benchmark::State& state, const char* command) {
    const std::shared_ptr<const InfluenceLine> line = midspanLine(computedFrame(command));
    std::vector<TrainLoad> train;
    for (int i = 0; i < 10; ++i) train.push_back({100, 1.2 * i});
    for (auto _ : state) benchmark::DoNotOptimize(trainExtremes(*line, train));
}

void BM_InfluencePicture(benchmark::State& state, const char* command) {
    PictureInput in;
    in.results = computeResults(computedFrame(command));
    in.influence = midspanLine(computedFrame(command));
    QImage image(1600, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        paintFrame(p, QRectF(0, 0, 1600, 1100), in, View::Influence);
    }
}

constexpr const char* kChain = "tests/bench/gen_model.sh 2185 1";
constexpr const char* kTyped = "tests/bench/gen_model.sh 2000 1";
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
BENCHMARK_CAPTURE(BM_ModelView, read_2000_nodes, kTyped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelView, read_frame_681x1, kTall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ItemAt, read_2000_nodes, kTyped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ProbeAt, chain_2185_nodes_M, kChain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InfluenceLine, beam_2000_nodes, kTyped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InfluenceTrain, beam_2000_nodes_10_loads, kTyped)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InfluencePicture, beam_2000_nodes, kTyped)->Unit(benchmark::kMillisecond);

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
