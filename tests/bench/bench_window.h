// What the GUI benchmarks share: a printer that prints nothing and the raw
// data text of the generated continuous beam (as tests/bench/gen_model.sh).
#pragma once

#include <QString>
#include <sstream>

#include "ui/printer.h"

namespace korvel::bench {

class NoPrinter : public korvel::Printer {
  public:
    bool choosePrinter() override { return false; }
    bool printPage(const korvel::Printer::PagePainter&, QPageLayout::Orientation,
                   QString&) override {
        return true;
    }
    bool printText(const QString&, QString&) override { return true; }
    bool printPages(const korvel::Printer::DocumentPainter&, QString&) override { return true; }
};

// The raw data text of a continuous beam, the same model that
// tests/bench/gen_model.sh writes.
inline QString beamText(int nodes, int cases) {
    std::ostringstream s;
    s << "\"连续梁\",\"BENCH\",\"\"\n";
    const int rollers = (nodes - 1) / 10;
    s << "2.1e8," << nodes - 1 << ',' << nodes << ',' << 3 + rollers << ',' << cases << '\n';
    for (int i = 1; i < nodes; ++i) s << i << ',' << i + 1 << ",0.0102,3.224e-4\n";
    for (int i = 1; i <= nodes; ++i) s << (i - 1) * 1.5 << ",0\n";
    s << "11,0\n12,0\n13,0\n";
    for (int k = 11; k <= nodes; k += 10) s << k * 10 + 2 << ",0\n";
    s << nodes << '\n';
    for (int i = 1; i <= nodes; ++i)
        s << i << ',' << i % 3 << ",-" << i % 7 + 1 << ',' << (i % 5) * 0.5 << '\n';
    s << nodes - 1 << '\n';
    for (int i = 1; i < nodes; ++i)
        s << i << ',' << (i % 2 ? 4 : 2) << ",-" << i % 9 + 1 << ",0.75\n";
    return QString::fromStdString(s.str());
}

}  // namespace korvel::bench
