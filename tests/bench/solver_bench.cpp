// Speed of assembly, factorization and solution on frames whose skyline is
// just below the 32,767 entries that the 16-bit diagonal addresses allow.
// Run by hand: build/bin/korvel_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "loads/load_vector.h"
#include "loads/member_loads.h"
#include "loads/support_displacements.h"
#include "model/assembly.h"
#include "model/frame.h"
#include "model/numbering.h"
#include "model/solver.h"

namespace korvel {
namespace {

// 102e-4 is 0.0102 and 32240e-8 is 3.224e-4, the same section that beamText writes into its raw
// data rows.
constexpr double kE = 2.1e8;
constexpr double kA = 102e-4;
constexpr double kI = 32240e-8;

// Fills the input arrays of f from the node and element lists.
struct Model {
    Frame f;
    // The counts are kept here as long for the loops in finish, while f holds them as double.
    long nodes = 0, elements = 0;

    // Must run before element() or finish(), since they write into the arrays allocated here;
    // every index in this file starts at 1.
    void allocate(long n, long e) {
        nodes = n;
        elements = e;
        f.modulusE = kE;
        f.loadCaseCount = 1.0;
        f.nodeCount = static_cast<double>(n);
        f.elementCount = static_cast<double>(e);
        allocateNodes(f, n);
        allocateElements(f, e);
    }
    // Each element gets the same E, area and inertia from the constants above.
    void element(long e, long s, long t) {
        f.elemStartNode[e] = static_cast<double>(s);
        f.elemEndNode[e] = static_cast<std::int16_t>(t);
        f.elemArea[e] = kA;
        f.elemInertia[e] = kI;
    }
    // Fixes node n and puts a downward load on every node.
    void finish(long fixedNode) {
        f.constraintCount = 3;
        allocateConstraints(f, 3);
        for (long k = 1; k <= 3; ++k) f.supportCode[k] = static_cast<double>(10 * fixedNode + k);
        f.nodalLoadCount = static_cast<double>(nodes);
        allocateNodalLoads(f, nodes);
        for (long n = 1; n <= nodes; ++n) {
            f.nodalLoadNode[n] = static_cast<double>(n);
            f.nodalLoadPY[n] = -1.0;
        }
    }
};

// Continuous beam of 2185 nodes: 6 + 15 * 2184 = 32766 entries, N = 6555.
Frame longBeam() {
    Model m;
    // 2185 nodes spaced 0.5 apart give a beam 1092 long.
    m.allocate(2185, 2184);
    for (long n = 1; n <= 2185; ++n) {
        m.f.nodeX[n] = 0.5 * static_cast<double>(n - 1);
        m.f.nodeY[n] = 0.0;
    }
    // Element e joins node e to node e + 1, so every element's end node is one more than its start
    // node.
    for (long e = 1; e <= 2184; ++e) m.element(e, e, e + 1);
    m.finish(1);
    return m.f;
}

// A tall strip of `bays` bays, numbered across each storey.
Frame frameStrip(long bays, long storeys) {
    // Nodes per level; node numbers run level * across + c + 1, so the base level holds nodes 1 to
    // across.
    const long across = bays + 1;
    Model m;
    // For frameStrip(1, 682): across = 2, 1366 nodes and 682 * 2 columns + 682 beams = 2046
    // elements.
    m.allocate(across * (storeys + 1), storeys * across + storeys * bays);
    for (long level = 0; level <= storeys; ++level) {
        for (long c = 0; c < across; ++c) {
            const long n = level * across + c + 1;
            m.f.nodeX[n] = 6.0 * static_cast<double>(c);
            m.f.nodeY[n] = 3.0 * static_cast<double>(level);
        }
    }
    long e = 0;
    for (long level = 1; level <= storeys; ++level) {
        for (long c = 1; c <= across; ++c)
            m.element(++e, (level - 1) * across + c, level * across + c);
        for (long c = 1; c <= bays; ++c) m.element(++e, level * across + c, level * across + c + 1);
    }
    // This sets the loads. Its three constraints at node 1 are then replaced below, so finish must
    // not be called after that.
    m.finish(1);
    // Hold every base node.
    m.f.constraintCount = static_cast<double>(3 * across);
    allocateConstraints(m.f, 3 * across);
    for (long c = 1; c <= across; ++c) {
        for (long k = 1; k <= 3; ++k)
            m.f.supportCode[3 * (c - 1) + k] = static_cast<double>(10 * c + k);
    }
    return m.f;
}

// Every node joined to node 1: each column reaches row 1, the densest
// profile (255 x 256 / 2 = 32640 entries) and the most factorization work.
Frame hub() {
    Model m;
    m.allocate(85, 84);
    m.f.nodeX[1] = 0.0;
    m.f.nodeY[1] = 0.0;
    for (long n = 2; n <= 85; ++n) {
        // n % 9 - 4 spreads the nodes from -4 to 4 in x, and n / 9 + 1 puts them in rows from y =
        // 1 upward; node 2 lands at (-2, 1).
        m.f.nodeX[n] = static_cast<double>(n % 9) - 4.0;
        m.f.nodeY[n] = static_cast<double>(n / 9) + 1.0;
        // Element n - 1 joins node 1 to node n, giving elements 1 to 84.
        m.element(n - 1, 1, n);
    }
    m.finish(1);
    return m.f;
}

Frame model(long which) {
    // DenseRange(0, 3) passes 0 to 3; any other value also yields the hub.
    switch (which) {
        case 0:
            return longBeam();
        case 1:
            return frameStrip(1, 682);  // 21 + 48 * 682 = 32757 entries
        case 2:
            return frameStrip(4, 128);
        default:
            return hub();
    }
}

// Indexed by the same which as model(), so describe needs which in 0 to 3.
const char* const kNames[] = {"long_beam", "two_column_strip", "four_bay_strip", "hub"};

void describe(benchmark::State& state, const Frame& f, long which) {
    double maxHeight = 0;
    // The label reports the tallest column height, the dof count and the profile length as the
    // frame holds them after numbered().
    for (long c = 1; c <= f.columnHeight.upper(); ++c)
        maxHeight = std::max(maxHeight, f.columnHeight[c]);
    state.SetLabel(std::string(kNames[which]) +
                   " N=" + std::to_string(static_cast<long>(f.dofCount)) +
                   " profile=" + std::to_string(static_cast<long>(f.profileLength)) +
                   " maxHeight=" + std::to_string(static_cast<long>(maxHeight)));
}

Frame numbered(long which) {
    Frame f = model(which);
    // LCVCT then LCDIA run once here, outside every timed loop.
    LCVCT(f);
    LCDIA(f);
    return f;
}

void loadCase(Frame& f) {
    // The same four calls, in this order, make up one pass of the load-case loop.
    B0(f, 1);
    IOLJB(f);
    F0(f);
    BS(f);
}

void BM_FORMA(benchmark::State& state) {
    Frame f = numbered(state.range(0));
    for (auto _ : state) {
        FORMA(f);
        ASS(f);
        benchmark::DoNotOptimize(f.globalStiffness.data());
    }
    describe(state, f, state.range(0));
}

void BM_LDLT_SLVEQ(benchmark::State& state) {
    Frame f = numbered(state.range(0));
    FORMA(f);
    ASS(f);
    // Each iteration restores this copy outside the timing, so every LDLT starts from the same
    // assembled matrix.
    const Array1<double> assembled = f.globalStiffness;
    for (auto _ : state) {
        // Restoring the matrix and building the load vector are left out of the time; only LDLT
        // and SLVEQ are measured.
        state.PauseTiming();
        f.globalStiffness = assembled;
        loadCase(f);
        state.ResumeTiming();
        LDLT(f);
        SLVEQ(f);
        benchmark::DoNotOptimize(f.loadVector.data());
    }
    describe(state, f, state.range(0));
}

void BM_LDLT(benchmark::State& state) {
    Frame f = numbered(state.range(0));
    FORMA(f);
    ASS(f);
    const Array1<double> assembled = f.globalStiffness;
    for (auto _ : state) {
        state.PauseTiming();
        f.globalStiffness = assembled;
        state.ResumeTiming();
        LDLT(f);
        benchmark::DoNotOptimize(f.globalStiffness.data());
    }
    describe(state, f, state.range(0));
}

// One pass of the load-case loop without the report: a fresh load vector,
// the nodal loads, the supports and the solution.
void BM_LoadCase(benchmark::State& state) {
    Frame f = numbered(state.range(0));
    FORMA(f);
    ASS(f);
    // The matrix is factored once here; each iteration reuses it and times only the load vector
    // and the solution.
    LDLT(f);
    for (auto _ : state) {
        loadCase(f);
        SLVEQ(f);
        benchmark::DoNotOptimize(f.loadVector.data());
    }
    describe(state, f, state.range(0));
}

// Each benchmark runs once per model, with which from 0 to 3.
BENCHMARK(BM_FORMA)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LDLT_SLVEQ)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LDLT)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadCase)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvel

// This supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
