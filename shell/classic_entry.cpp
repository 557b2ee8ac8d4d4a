// The classic text input: its set-up, the format guide, the one-pane /
// two-pane toggle and the command "输入完毕".
#include "shell/classic_entry.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <functional>
#include <initializer_list>
#include <utility>

#include "shell/computation.h"
#include "ui/controls.h"
#include "ui/frame_document.h"
#include "ui/twips.h"

namespace korvel {

namespace {

// Widths of the pane arrangements, in twips. Tsend1 at this width or
// narrower means two panes; wider means one pane.
constexpr int kTwoPaneWidth = 4455;
constexpr int kOnePaneMargin = 100;

const QString kGuideCaption = QStringLiteral("输入格式");

// A dotted sample line: per field, the blanks before and after its point.
QString dottedLine(std::initializer_list<std::pair<int, int>> fields) {
    QStringList parts;
    for (const auto& [before, after] : fields) {
        parts << QString(before, QLatin1Char(' ')) + QLatin1Char('.') +
                     QString(after, QLatin1Char(' '));
    }
    return parts.join(QLatin1Char(','));
}

void addTable(QStringList& lines, const QString& heading, const QString& dotted) {
    lines << heading << dotted << dotted << dotted;
}

}  // namespace

QString buildFormatText() {
    QStringList lines;
    lines << QStringLiteral("题名,编号,时间")
          << QStringLiteral("弹模E,单元总数,结点总数,约束条件总数,工况");
    addTable(lines, QStringLiteral("始点号,终点号,面积,惯性矩"),
             dottedLine({{2, 3}, {3, 2}, {1, 2}, {3, 2}}));
    addTable(lines, QStringLiteral("结点号,X坐标,y坐标"), dottedLine({{2, 3}, {2, 2}, {2, 2}}));
    addTable(lines, QStringLiteral("结点号,支承类型,支座位移"),
             dottedLine({{2, 3}, {4, 3}, {4, 3}}));
    addTable(lines, QStringLiteral("受载结点号,荷载PX,荷载Py,荷载pM"),
             dottedLine({{5, 4}, {3, 2}, {3, 2}, {3, 2}}));
    addTable(lines, QStringLiteral("受载单元号,受载类型,受载大小,距始端距离"),
             dottedLine({{5, 4}, {4, 3}, {4, 3}, {5, 4}}));
    return lines.join(QLatin1Char('\n'));
}

ClassicEntry::ClassicEntry(PicoutControls& controls, FrameDocument& document,
                           ComputationCommand& computation, std::function<void()> applyStretch)
    : c_(controls),
      document_(document),
      computation_(computation),
      applyStretch_(std::move(applyStretch)) {}

void ClassicEntry::twoPaneFrame() {
    Twips::setWidth(c_.Tsend1, kTwoPaneWidth);
    c_.Comsee->setToolTip(QStringLiteral("双屏"));
    c_.L11->setVisible(true);
    Twips::setLeft(c_.L1, 1400);
    Twips::setLeft(c_.Comsee, 3400);
    applyStretch_();
}

void ClassicEntry::classicsetup() {
    document_.startModel(FrameDocument::Source::None);
    twoPaneFrame();
    c_.L11->setText(kGuideCaption);
    document_.replaceText(QString());
    document_.setReport(false);
    c_.Tsend2->setPlainText(QString());
    c_.Tsend2->setVisible(false);
    formatText = buildFormatText();
    c_.Tsend->setPlainText(formatText);
    // The user types into the left pane, never into the guide.
    c_.Tsend1->setFocus();
}

// Tsend2 cannot be changed while it shows the format guide; any other text
// (the typed text copied by "输入完毕", a loaded file, the raw data of a
// computation) is editable as before.
void ClassicEntry::guardGuide() {
    c_.Tsend2->setReadOnly(!formatText.isEmpty() && c_.Tsend2->toPlainText() == formatText);
}

// The arrangement is read from the width of Tsend1, never stored apart.
void ClassicEntry::Comsee_Click() {
    if (Twips::width(c_.Tsend1) > kTwoPaneWidth) {
        twoPaneFrame();
        c_.Tsend2->setVisible(true);
        if (c_.L11->text() == kGuideCaption) c_.Tsend2->setPlainText(formatText);
    } else {
        Twips::setWidth(c_.Tsend1, Twips::width(c_.Picout) - kOnePaneMargin);
        c_.Comsee->setToolTip(QStringLiteral("单屏"));
        c_.L11->setVisible(false);
        Twips::setLeft(c_.L1, 3400);
        Twips::setLeft(c_.Comsee, 5800);
        c_.Tsend2->setVisible(false);
        applyStretch_();
    }
}

void ClassicEntry::Tsend1_Change() { c_.Comend->setEnabled(true); }

void ClassicEntry::Comend_Click() {
    const QString text = document_.plainText();
    const bool typed = document_.textModified();
    c_.Tsend2->setPlainText(text);
    if (!computation_.giandata()) return;
    computation_.computeTyped(text, typed);
}

}  // namespace korvel
