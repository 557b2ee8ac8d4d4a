/*
 * Turns the field texts of one table row into a RowWriter. Each conversion reads its numbers with
 * lenientNumber at once and captures the results by value. The returned closure later puts them
 * into the FrameDocument: setRow for the five numbered tables, setHeadings for the title row and
 * setControlData for the control row. k is the row position given to setRow and named in the
 * member error; the title and control conversions ignore it.
 */
#include "review/row_values.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/lenient_number.h"
#include "model/numeric.h"
#include "ui/frame_document.h"

namespace korvel {

namespace {

double valueOf(const QString& text) { return lenientNumber(text.toStdString()); }

// Writes the values of row k into the columns of its model table, in the
// order of the table's columns.
RowWriter modelRow(ItemKind kind, int k, std::vector<double> values) {
    // The vector is moved into the closure, so the writer owns its numbers and outlives the
    // caller's vector.
    return [kind, k, values = std::move(values)](FrameDocument& document) {
        document.setRow(kind, k, values);
    };
}

}  // namespace

RowWriter titleValues(const QStringList& texts, int) {
    // Copied to std::string now, so a later change of the fields does not reach the writer.
    const std::array<std::string, 3> headings{texts[0].toStdString(), texts[1].toStdString(),
                                              texts[2].toStdString()};
    return [headings](FrameDocument& document) { document.setHeadings(headings); };
}

RowWriter controlValues(const QStringList& texts, int) {
    const double modulus = valueOf(texts[0]);
    const double elements = valueOf(texts[1]);
    const double nodes = valueOf(texts[2]);
    const double constraints = valueOf(texts[3]);
    const double loadCases = valueOf(texts[4]);
    // [=] copies the five numbers, so the writer stores what the fields held at conversion time,
    // not when it runs.
    return [=](FrameDocument& document) {
        document.setControlData({.modulus = modulus,
                                 .elements = elements,
                                 .nodes = nodes,
                                 .constraints = constraints,
                                 .loadCases = loadCases});
    };
}

RowWriter memberValues(const QStringList& texts, int k) {
    // Converted here, so that an end node beyond 16 bits throws before anything is stored.
    const std::int16_t end = toInt16(valueOf(texts[1]), "单元 " + std::to_string(k) + " 的末端号");
    // The end node goes back in as a double, so the stored value is the one that passed the 16-bit
    // check.
    return modelRow(
        ItemKind::Element, k,
        {valueOf(texts[0]), static_cast<double>(end), valueOf(texts[2]), valueOf(texts[3])});
}

// texts[0] is the node's own number.
RowWriter nodeValues(const QStringList& texts, int k) {
    return modelRow(ItemKind::Node, k, {valueOf(texts[1]), valueOf(texts[2])});
}

RowWriter supportValues(const QStringList& texts, int k) {
    // The node and type texts are joined before reading, so the first column holds one combined
    // number, not two.
    return modelRow(ItemKind::Constraint, k, {valueOf(texts[0] + texts[1]), valueOf(texts[2])});
}

RowWriter nodalLoadValues(const QStringList& texts, int k) {
    return modelRow(ItemKind::NodalLoad, k,
                    {valueOf(texts[0]), valueOf(texts[1]), valueOf(texts[2]), valueOf(texts[3])});
}

// The type is the picker's "1".."4".
RowWriter memberLoadValues(const QStringList& texts, int k) {
    // The type is read with QString::toInt, not lenientNumber, so a text that is not a plain
    // integer gives 0.
    return modelRow(ItemKind::MemberLoad, k,
                    {valueOf(texts[0]), static_cast<double>(texts[1].toInt()), valueOf(texts[2]),
                     valueOf(texts[3])});
}

}  // namespace korvel
