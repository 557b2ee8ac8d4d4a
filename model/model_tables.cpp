/*
 * Gives each model column one interface whether it stores Values or 16-bit end nodes, through
 * member pointers into the frame chosen by sixteenBit(). A table allocates its columns together
 * and reports the fewest rows among them.
 */
#include "model/model_tables.h"

#include <algorithm>

#include "model/numeric.h"

namespace korvel {

const char* ModelColumn::label() const {
    // The arrays carry their names; a frame of empty arrays lends them.
    static const ModelInput kNames;
    return sixteenBit() ? (kNames.*endNodes).label() : (kNames.*values).label();
}

double ModelColumn::num(const Frame& f, long i) const {
    return sixteenBit() ? static_cast<double>((f.*endNodes)[i]) : (f.*values)[i].num();
}

void ModelColumn::set(Frame& f, long i, const Value& v) const {
    if (sixteenBit()) {
        (f.*endNodes)[i] = toInt16(v.num(), label());
    } else {
        (f.*values)[i] = v;
    }
}

void ModelColumn::allocate(Frame& f, long n) const {
    if (sixteenBit()) {
        (f.*endNodes).allocate(n);
    } else {
        (f.*values).allocate(n);
    }
}

long ModelColumn::upper(const Frame& f) const {
    return sixteenBit() ? (f.*endNodes).upper() : (f.*values).upper();
}

void ModelTable::allocate(Frame& f, long n) const {
    for (const ModelColumn& c : columns) c.allocate(f, n);
}

long ModelTable::allocatedRows(const Frame& f) const {
    long rows = columns.front().upper(f);
    // The minimum, so a row counts only when every column has it.
    for (const ModelColumn& c : columns) rows = std::min(rows, c.upper(f));
    return rows;
}

}  // namespace korvel
