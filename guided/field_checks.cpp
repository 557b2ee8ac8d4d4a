#include "guided/field_checks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>
#include <cmath>
#include <utility>
#include <vector>

#include "model/lenient_number.h"
#include "shell/frmain.h"
#include "ui/dialogs.h"

namespace korvel {

namespace {

const QString kPleaseCheck = QStringLiteral("，请检查您的输入！");

QString quoted(const QString& text) { return QStringLiteral("“") + text + QStringLiteral("”"); }

LenientNumber read(const QString& text) { return readLenient(text.toStdString()); }

using NamedText = std::pair<QString, QString>;

QString firstRefusal(const std::vector<NamedText>& fields) {
    for (const auto& [name, text] : fields) {
        QString reason = numberRefusal(name, text);
        if (!reason.isEmpty()) return reason;
    }
    return {};
}

QString memberRefusal(const Frmain& w) {
    QString reason = firstRefusal({{QStringLiteral("始端号"), w.C3[0]->currentText()},
                                   {QStringLiteral("末端号"), w.C3[1]->currentText()},
                                   {QStringLiteral("面积"), w.T3[0]->text()},
                                   {QStringLiteral("惯性矩"), w.T3[1]->text()}});
    return reason.isEmpty() ? endNodeRefusal(w.C3[1]->currentText()) : reason;
}

// The support code is the node text followed by the type digit, so a
// node text of "1e308" would make a code beyond any double.
QString supportRefusal(const Frmain& w) {
    if (w.ICombo1->currentIndex() < 0) return QStringLiteral("没有选择支承类型") + kPleaseCheck;
    const QString node = w.C5->currentText();
    const QString code = node + QString::number(w.ICombo1->currentIndex() + 1);
    if (read(code).outOfRange) {
        return QStringLiteral("结点号") + quoted(node) + QStringLiteral("超出数值范围") +
               kPleaseCheck;
    }
    return numberRefusal(QStringLiteral("支座位移量"), w.T5->text());
}

QString memberLoadRefusal(const Frmain& w) {
    if (w.ICombo2->currentIndex() < 0) return QStringLiteral("没有选择受载类型") + kPleaseCheck;
    return firstRefusal({{QStringLiteral("受载单元号"), w.C7->currentText()},
                         {QStringLiteral("荷载大小"), w.T7[1]->text()},
                         {QStringLiteral("荷载至始端距离"), w.T7[2]->text()}});
}

}  // namespace

QString countRefusal(const QString& name, const QString& text, int least, int most) {
    const LenientNumber n = read(text);
    const bool whole = n.wholeText && !n.outOfRange && n.value == std::floor(n.value);
    if (whole && n.value >= least && n.value <= most) return {};
    QString reason =
        name + quoted(text) + QStringLiteral("不是 %1～%2 之间的整数").arg(least).arg(most);
    if (most == kMaxNodes) {
        reason += QStringLiteral("（每个结点有 3 个自由度，自由度总数不能超过 32767）");
    }
    return reason + kPleaseCheck;
}

QString numberRefusal(const QString& name, const QString& text) {
    if (!read(text).outOfRange) return {};
    return name + quoted(text) + QStringLiteral("超出数值范围") + kPleaseCheck;
}

QString endNodeRefusal(const QString& text) {
    const double value = std::nearbyint(read(text).value);  // half to even
    if (value >= -32768 && value <= 32767) return {};
    return QStringLiteral("末端号") + quoted(text) +
           QStringLiteral("超出 -32768～32767，不能作为结点号保存") + kPleaseCheck;
}

bool allocationConfirmed(Frmain& w) {
    return w.dialogs().message(QStringLiteral("本栏数据关系数组分配,是否继续？"),
                               QStringLiteral("请仔细核对:"), MsgIcon::Information,
                               MsgButtons::YesNo) == MsgAnswer::Yes;
}

QString missingFields(std::initializer_list<const QWidget*> required, const QWidget* picker,
                      bool picked) {
    QStringList empty;
    for (const QWidget* field : required) {
        const auto* line = qobject_cast<const QLineEdit*>(field);
        const auto* combo = qobject_cast<const QComboBox*>(field);
        const QString text = line != nullptr    ? line->text()
                             : combo != nullptr ? combo->currentText()
                                                : QString();
        if (text.isEmpty()) empty << field->accessibleName();
    }
    QStringList parts;
    if (!empty.isEmpty()) parts << QStringLiteral("请填写：") + empty.join(QStringLiteral("、"));
    if (picker != nullptr && !picked)
        parts << QStringLiteral("请选择：") + picker->accessibleName();
    return parts.join(QStringLiteral("；"));
}

void unknownParameter(Frmain& w, const QString& missing) {
    QString prompt = QStringLiteral("发现未知参数，请检查您的输入！");
    if (!missing.isEmpty()) prompt += QLatin1Char('\n') + missing;
    w.dialogs().message(prompt, w.F1->title(), MsgIcon::Information, MsgButtons::Ok);
}

void refuse(Frmain& w, const QString& reason) {
    w.dialogs().message(reason, w.F1->title(), MsgIcon::Information, MsgButtons::Ok);
}

QString Frmain::storeRefusal(int list) const {
    switch (list) {
        case 1:
            return numberRefusal(QStringLiteral("弹模E"), t2[0]->text());
        case 2:
            return memberRefusal(*this);
        case 3:
            return firstRefusal({{QStringLiteral("X坐标"), T4[0]->text()},
                                 {QStringLiteral("Y坐标"), T4[1]->text()}});
        case 4:
            return supportRefusal(*this);
        case 5:
            return firstRefusal({{QStringLiteral("受载结点号"), C6->currentText()},
                                 {QStringLiteral("PX"), T6[1]->text()},
                                 {QStringLiteral("PY"), T6[2]->text()},
                                 {QStringLiteral("M"), T6[3]->text()}});
        case 6:
            return memberLoadRefusal(*this);
        default:
            return {};
    }
}

}  // namespace korvel
