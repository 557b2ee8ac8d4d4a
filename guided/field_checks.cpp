/*
 * Builds the reasons and message boxes of the guided input's checks. countRefusal judges a count
 * by the same limit and reason text as the raw data, missingFields names empty fields by their
 * accessible names, and the remaining functions show their text through Dialogs with an
 * Information icon.
 */
#include "guided/field_checks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <cmath>

#include "model/lenient_number.h"
#include "review/field_refusal.h"
#include "ui/dialogs.h"

namespace korvel {

QString countRefusal(const QString& name, const QString& text, ItemKind kind) {
    const CountLimit limit = countLimit(kind);
    const LenientNumber n = readLenient(text.toStdString());
    // A count passes only if the text was read whole, was not out of range and has no fraction. A
    // text read as 3.5 fails the floor test, and one read as 3 passes it.
    const bool whole = n.wholeText && !n.outOfRange && n.value == std::floor(n.value);
    if (whole && limit.holds(n.value)) return {};
    // The refusal is the field name, then the reason from countOutsideReason, then pleaseCheck().
    return name + QString::fromStdString(countOutsideReason(text.toStdString(), limit)) +
           pleaseCheck();
}

bool allocationConfirmed(Dialogs& dialogs) {
    return dialogs.message(QStringLiteral("本栏数据关系数组分配,是否继续？"),
                           QStringLiteral("请仔细核对:"), MsgIcon::Information,
                           MsgButtons::YesNo) == MsgAnswer::Yes;
}

QString missingFields(const std::vector<const QWidget*>& required, const QWidget* picker,
                      bool picked) {
    QStringList empty;
    for (const QWidget* field : required) {
        const auto* line = qobject_cast<const QLineEdit*>(field);
        const auto* combo = qobject_cast<const QComboBox*>(field);
        // A widget that is neither a line edit nor a combo box reads as empty text, so it is
        // always listed as missing.
        const QString text = line != nullptr    ? line->text()
                             : combo != nullptr ? combo->currentText()
                                                : QString();
        if (text.isEmpty()) empty << field->accessibleName();
    }
    QStringList parts;
    if (!empty.isEmpty()) parts << QStringLiteral("请填写：") + empty.join(QStringLiteral("、"));
    // The picker is named only when one is given and nothing is picked in it. Since picked
    // defaults to true, a call without a picker never adds this part.
    if (picker != nullptr && !picked)
        parts << QStringLiteral("请选择：") + picker->accessibleName();
    // With no part the result is empty, and callers read that as nothing missing.
    return parts.join(QStringLiteral("；"));
}

void unknownParameter(Dialogs& dialogs, const QString& title, const QString& missing) {
    QString prompt = QStringLiteral("发现未知参数，请检查您的输入！");
    if (!missing.isEmpty()) prompt += QLatin1Char('\n') + missing;
    dialogs.message(prompt, title, MsgIcon::Information, MsgButtons::Ok);
}

void refuse(Dialogs& dialogs, const QString& title, const QString& reason) {
    dialogs.message(reason, title, MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace korvel
