/*
 * Builds the pending row of the picture from the texts of the row being typed, and refreshes it
 * after a pause in typing. pendingRow finds the table whose rows are being entered and takes row k
 * as one past the rows already stored. It reads that row's field texts and passes them to
 * fromTexts, which turns them into a one-item model for that kind of table. PendingRow restarts a
 * single-shot timer on every edit of a row field in the five tables; when the timer fires, it
 * emits pendingChanged with a fresh pendingRow. clear and setPaused both stop that timer, and
 * setPaused records in held_ whether a reading was due.
 */
#include "guided/pending_row.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <cmath>

#include "guided/guided_state.h"
#include "model/lenient_number.h"
#include "review/data_table.h"
#include "ui/frame_document.h"

namespace korvel {

namespace {

// A number of the row, or nothing while its field is empty.
bool read(const QString& text, double& value) {
    // Blank or whitespace-only text is refused before parsing, so the caller falls back to its own
    // default or to no row; text that parses to an infinite or NaN value is refused too.
    if (text.trimmed().isEmpty()) return false;
    value = lenientNumber(text.toStdString());
    return std::isfinite(value);
}

// Rounds node, element and type numbers to the nearest whole number; magnitudes of 1e9 or more
// give 0, which keeps lround within range (2.6 gives 3, 5e9 gives 0).
long whole(double x) { return std::fabs(x) < 1e9 ? std::lround(x) : 0; }

// Each kind of table reads the texts t by position. A required field that cannot be read gives an
// empty model, while optional fields fall back to 0. k is passed on only for members and nodes.
FrameModel fromTexts(DataTable table, const QStringList& t, int k) {
    double a = 0, b = 0, c = 0, d = 0;
    switch (table) {
        case DataTable::Members:
            if (read(t[0], a) && read(t[1], b)) return pendingMember(k, whole(a), whole(b));
            break;
        case DataTable::Nodes:
            // Nodes read their coordinates from t[1] and t[2]; t[0] is not read here.
            if (read(t[1], a) && read(t[2], b)) return pendingNode(k, a, b);
            break;
        case DataTable::Supports:
            if (read(t[0], a) && read(t[1], b)) {
                if (!read(t[2], c)) c = 0;
                return pendingSupport(whole(a), static_cast<int>(whole(b)), c);
            }
            break;
        case DataTable::NodalLoads:
            if (read(t[0], a)) {
                if (!read(t[1], b)) b = 0;
                if (!read(t[2], c)) c = 0;
                if (!read(t[3], d)) d = 0;
                // A nodal load with all three components blank or 0 draws nothing: node 4 with
                // only t[3] = 5 gives a load, and node 4 with the rest blank gives an empty model.
                if (b != 0 || c != 0 || d != 0) return pendingNodalLoad(whole(a), b, c, d);
            }
            break;
        case DataTable::MemberLoads:
            if (read(t[0], a) && read(t[1], b) && read(t[2], c)) {
                if (!read(t[3], d)) d = 0;
                return pendingMemberLoad(whole(a), static_cast<int>(whole(b)), c, d);
            }
            break;
        default:
            break;
    }
    return {};
}

}  // namespace

FrameModel pendingRow(const FrmplanControls& c, const GuidedState& state,
                      const FrameDocument& document) {
    // No table of rows has been opened yet, so nothing is pending.
    if (!state.rowsOf) return {};
    const TableDescriptor& d = descriptor(*state.rowsOf);
    // k is the row being typed: with 3 rows stored, row 4 is read.
    const long k = document.enteredRows(d.kind) + 1;
    // Once every row is stored, k passes the count and nothing is pending (count 5, entered 5, k =
    // 6).
    if (k > tableRows(document.frame(), d)) return {};
    const QStringList texts = rowTexts(c, d, static_cast<int>(k));
    // fromTexts indexes t by position up to t[3], so a row with fewer texts than the table has
    // fields reads as nothing.
    if (texts.size() < static_cast<qsizetype>(d.fields(c).size())) return {};
    return fromTexts(d.table, texts, static_cast<int>(k));
}

PendingRow::PendingRow(const FrmplanControls& controls, const GuidedState& state,
                       const FrameDocument& document, QObject* parent)
    : QObject(parent), c_(controls), state_(state), document_(document), pause_(new QTimer(this)) {
    // Because the timer is single-shot and restarted on each edit, the reading comes kPauseMs
    // after the last keystroke rather than once per keystroke.
    pause_->setSingleShot(true);
    pause_->setInterval(kPauseMs);
    connect(pause_, &QTimer::timeout, this,
            [this] { Q_EMIT pendingChanged(pendingRow(c_, state_, document_)); });
    for (DataTable t : {DataTable::Members, DataTable::Nodes, DataTable::Supports,
                        DataTable::NodalLoads, DataTable::MemberLoads}) {
        // The fields of all five tables are connected once, whichever table is open; pendingRow
        // then reads only the open table.
        for (QWidget* w : descriptor(t).fields(c_)) {
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                connect(line, &QLineEdit::textChanged, pause_, qOverload<>(&QTimer::start));
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                // A combo box signals both a typed text and a picked item, so either one restarts
                // the pause.
                connect(combo, &QComboBox::currentTextChanged, pause_, qOverload<>(&QTimer::start));
                connect(combo, &QComboBox::currentIndexChanged, pause_,
                        qOverload<>(&QTimer::start));
            }
        }
    }
}

void PendingRow::clear() {
    // Stopping the timer first keeps a reading that was already due from emitting the stored row
    // after the empty model.
    pause_->stop();
    held_ = false;
    Q_EMIT pendingChanged(FrameModel{});
}

void PendingRow::setPaused(bool on) {
    if (on) {
        // held_ stays set across repeated pauses: either a running timer or a reading held from an
        // earlier pause keeps it due.
        held_ = held_ || pause_->isActive();
        pause_->stop();
    } else if (held_) {
        held_ = false;
        pause_->start();
    }
}

}  // namespace korvel
