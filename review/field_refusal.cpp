/*
 * These checks turn panel fields into the reason text shown to the user. Each one returns empty
 * when the field can be stored, and otherwise a reason that ends with pleaseCheck. Numbers are
 * read with readLenient, and its outOfRange flag decides. labelledRefusal walks a descriptor's
 * fields and labels side by side. Each table-specific check runs its own test first and, when that
 * passes (member rows excepted), falls back to labelledRefusal.
 */
#include "review/field_refusal.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

#include "model/lenient_number.h"
#include "review/data_table.h"

namespace korvel {

namespace {

// readLenient takes a std::string, so the text is converted to UTF-8 first.
LenientNumber read(const QString& text) { return readLenient(text.toStdString()); }

QString fieldText(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(field)) return combo->currentText();
    return {};
}

// Tables without a picker pass. currentIndex is -1 when no item is picked, and only then is the
// table's unpicked reason returned.
QString unpickedRefusal(const FrmplanControls& c, const TableDescriptor& d) {
    if (d.picker == nullptr || d.picker(c)->currentIndex() >= 0) return {};
    return QString::fromUtf16(d.unpicked) + pleaseCheck();
}

}  // namespace

QString pleaseCheck() { return QStringLiteral("，请检查您的输入！"); }

QString quoted(const QString& text) { return QStringLiteral("“") + text + QStringLiteral("”"); }

QString numberRefusal(const QString& name, const QString& text) {
    if (!read(text).outOfRange) return {};
    return name + quoted(text) + QStringLiteral("超出数值范围") + pleaseCheck();
}

// nearbyint rounds with the current rounding mode, half to even by default: 32767.5 becomes 32768
// and is refused, while 32766.5 becomes 32766. A NaN fails both comparisons and is refused.
QString endNodeRefusal(const QString& text) {
    const double value = std::nearbyint(read(text).value);  // half to even
    if (value >= -32768 && value <= 32767) return {};
    return QStringLiteral("末端号") + quoted(text) +
           QStringLiteral("超出 -32768～32767，不能作为结点号保存") + pleaseCheck();
}

// The loop stops at the shorter of the two lists, and the first field that is out of range decides
// the reason.
QString labelledRefusal(const FrmplanControls& c, const TableDescriptor& d) {
    const std::vector<QWidget*> fields = d.fields(c);
    for (std::size_t i = 0; i < fields.size() && i < d.labels.size(); ++i) {
        if (d.labels[i] == nullptr) continue;
        QString reason = numberRefusal(QString::fromUtf16(d.labels[i]), fieldText(fields[i]));
        if (!reason.isEmpty()) return reason;
    }
    return {};
}

// Only the modulus is range-checked here; the four counts are not read.
QString controlRefusal(const FrmplanControls& c, const TableDescriptor&) {
    return numberRefusal(QStringLiteral("弹模E"), c.t2[0]->text());
}

// The labelled numbers are checked first. Only the end node C3[1] gets the 16-bit test; the start
// node gets only the range check.
QString memberRefusal(const FrmplanControls& c, const TableDescriptor& d) {
    const QString reason = labelledRefusal(c, d);
    return reason.isEmpty() ? endNodeRefusal(c.C3[1]->currentText()) : reason;
}

// The support code is the node text followed by the type digit, so a
// node text of "1e308" would make a code beyond any double.
QString supportRefusal(const FrmplanControls& c, const TableDescriptor& d) {
    // A missing type is reported before anything is read. Node "12" with the second type picked
    // (index 1) gives the code "122".
    if (QString reason = unpickedRefusal(c, d); !reason.isEmpty()) return reason;
    const QString node = c.C5->currentText();
    const QString code = node + QString::number(c.ICombo1->currentIndex() + 1);
    if (read(code).outOfRange) {
        return QStringLiteral("结点号") + quoted(node) + QStringLiteral("超出数值范围") +
               pleaseCheck();
    }
    return labelledRefusal(c, d);
}

// A missing load type is reported before any number is read.
QString memberLoadRefusal(const FrmplanControls& c, const TableDescriptor& d) {
    if (QString reason = unpickedRefusal(c, d); !reason.isEmpty()) return reason;
    return labelledRefusal(c, d);
}

}  // namespace korvel
