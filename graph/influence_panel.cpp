/*
 * Lets the user set up and compute an influence line on the frame of the last successful
 * computation. setFrame supplies that frame and clears every choice. A click in the drawing
 * arrives as nodeClicked or sectionClicked, which fix the quantity's place from the kind chosen in
 * Cboquantity, fill Txtpath with a deck path through it and call compute. compute also runs
 * whenever a field is edited or the check box toggled. It builds the line with its train and lane
 * extremes, or refuses with the reason, and either way lineChanged tells the window what to draw.
 */
#include "graph/influence_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "graph/flow_row.h"
#include "influence/deck_path.h"
#include "influence/influence_report.h"
#include "influence/influence_text.h"
#include "influence/train_extremes.h"
#include "model/errors.h"

namespace korvel {

namespace {

QLineEdit* field(QWidget* parent, const char* name, const QString& hint, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(hint);
    e->setFixedWidth(width);
    return e;
}

// Joins element numbers with commas, e.g. {1,2,3} gives "1,2,3", the same form as the field's
// hint.
QString pathText(const std::vector<long>& path) {
    QStringList parts;
    for (long e : path) parts << QString::number(e);
    return parts.join(u',');
}

// The index of Cboquantity for a kind, in its order of items.
int indexOf(InfluenceKind k) {
    switch (k) {
        case InfluenceKind::Reaction:
            return 0;
        case InfluenceKind::M:
            return 1;
        case InfluenceKind::V:
            return 2;
        case InfluenceKind::N:
            return 3;
    }
    // Reached only for a value outside the four cases; it falls back to the moment's item.
    return 1;
}

// Inverse of indexOf; any index other than 0, 2 or 3 gives M.
InfluenceKind kindAt(int index) {
    return index == 0   ? InfluenceKind::Reaction
           : index == 2 ? InfluenceKind::V
           : index == 3 ? InfluenceKind::N
                        : InfluenceKind::M;
}

}  // namespace

InfluencePanel::InfluencePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Influencepanel"));
    Cboquantity = new QComboBox(this);
    Cboquantity->setObjectName(QStringLiteral("Cboquantity"));
    Cboquantity->addItems({QStringLiteral("支座反力"), QStringLiteral("弯矩 M"),
                           QStringLiteral("剪力 V"), QStringLiteral("轴力 N")});
    // Index 1, the bending moment, is chosen at start.
    Cboquantity->setCurrentIndex(1);
    Cboquantity->setToolTip(QStringLiteral("选好量后，在图中单击支座（支座反力）或杆件上的截面"));
    Txtpath = field(this, "Txtpath", QStringLiteral("1,2,3"), 160);
    Txtpath->setToolTip(QStringLiteral("单位荷载移动经过的单元号，依次相连，用逗号隔开"));
    Chkhorizontal = new QCheckBox(QStringLiteral("水平单位荷载"), this);
    Chkhorizontal->setObjectName(QStringLiteral("Chkhorizontal"));
    Chkhorizontal->setToolTip(QStringLiteral("单位荷载沿 +X 方向；不选时竖直向下"));
    Txttrain = field(this, "Txttrain", QStringLiteral("100@0,100@1.5"), 180);
    Txttrain->setToolTip(
        QStringLiteral("移动荷载组：大小@到首个荷载的距离，逗号隔开；与单位荷载同向为正"));
    Txtlane = field(this, "Txtlane", QStringLiteral("10"), 70);
    Txtlane->setToolTip(QStringLiteral("可任意布置的均布活荷载集度"));
    Labinfluence = new QLabel(this);
    Labinfluence->setObjectName(QStringLiteral("Labinfluence"));
    Labinfluence->setWordWrap(true);
    Labinfluence->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Each label with its field, the groups wrapping in a narrow window.
    auto* row = new FlowRow(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    // Wraps a label and its widget in one box so the flow row moves them as a pair; the label is
    // made the widget's buddy.
    auto group = [this, row](const QString& text, QWidget* w) {
        auto* box = new QWidget(this);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        if (!text.isEmpty()) {
            auto* l = new QLabel(text, box);
            l->setBuddy(w);
            line->addWidget(l);
        }
        w->setParent(box);
        line->addWidget(w);
        row->addWidget(box);
    };
    group(QStringLiteral("量"), Cboquantity);
    group(QStringLiteral("路径"), Txtpath);
    group({}, Chkhorizontal);
    group(QStringLiteral("荷载组"), Txttrain);
    group(QStringLiteral("均布荷载"), Txtlane);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(Labinfluence);

    // Each finished edit and each toggle of the check box recomputes; compute returns at once
    // while no place is picked.
    connect(Txtpath, &QLineEdit::editingFinished, this, &InfluencePanel::compute);
    connect(Txttrain, &QLineEdit::editingFinished, this, &InfluencePanel::compute);
    connect(Txtlane, &QLineEdit::editingFinished, this, &InfluencePanel::compute);
    connect(Chkhorizontal, &QCheckBox::toggled, this, &InfluencePanel::compute);
    connect(Cboquantity, &QComboBox::activated, this, [this](int index) {
        // The same place with another quantity of the section; a reaction
        // needs a node picked anew.
        if (quantity_ && quantity_->kind != InfluenceKind::Reaction && index != 0) {
            quantity_->kind = kindAt(index);
            compute();
        } else {
            // Switching to or from the reaction, or switching with no place picked yet, drops the
            // quantity and the line and shows the prompt.
            quantity_.reset();
            line_.reset();
            refuse({});
        }
    });
    // Sets the starting prompt; no slot can be connected yet, so its lineChanged reaches nobody.
    setFrame(nullptr);
}

void InfluencePanel::setFrame(std::shared_ptr<const Frame> computed) {
    frame_ = std::move(computed);
    // The frame's model is read once here and serves every later click for members, supports and
    // lengths.
    model_ = frame_ ? readModel(*frame_) : FrameModel{};
    quantity_.reset();
    line_.reset();
    summary_.clear();
    Txtpath->clear();
    Labinfluence->setText(frame_ ? QStringLiteral("影响线：选好量，在图中单击支座或杆件上的截面")
                                 : QStringLiteral("影响线：需先计算成功"));
    // Sent even when no line was drawn, with picked false because the frame changed, not the user.
    Q_EMIT lineChanged(false);
}

void InfluencePanel::nodeClicked(long node) {
    if (!frame_) return;
    if (Cboquantity->currentIndex() != 0) {
        // A section at the node: the end there of its element of the
        // smallest number (M is the same on every side of a straight joint).
        for (const ModelMember& m : model_.members) {
            // The first member in model_'s order that starts or ends at the node wins: at its
            // start the section is at x = 0, at its end at the member's full length.
            if (m.start == node) return sectionClicked(m.element, 0);
            if (m.end == node) return sectionClicked(m.element, model_.memberLength(m.element));
        }
        refuse(QStringLiteral("影响线：结点 ") + QString::number(node) +
               QStringLiteral(" 不在杆件上，请单击杆件上的截面"));
        return;
    }
    // The direction is taken from the restraints there, Y first.
    std::optional<Direction> direction;
    // A node held both vertically and horizontally gives the vertical reaction; X is taken only
    // when Y is free, and rotation last.
    for (Direction d : {Direction::Y, Direction::X, Direction::R}) {
        const bool held =
            std::any_of(model_.supports.begin(), model_.supports.end(),
                        [&](const ModelSupport& s) { return s.node == node && s.direction == d; });
        if (held) {
            direction = d;
            break;
        }
    }
    if (!direction) {
        refuse(QStringLiteral("影响线：结点 ") + QString::number(node) +
               QStringLiteral(" 没有支座，请单击支座"));
        return;
    }
    InfluenceQuantity q;
    q.kind = InfluenceKind::Reaction;
    q.node = node;
    q.direction = *direction;
    quantity_ = q;
    // The proposed path is the deck through the node; the user may edit it, and the edit
    // recomputes.
    Txtpath->setText(pathText(deckThroughNode(model_, node)));
    compute();
}

void InfluencePanel::sectionClicked(long element, double x, double snap) {
    if (!frame_) return;
    if (Cboquantity->currentIndex() == 0) {
        refuse(QStringLiteral("影响线：支座反力请单击支座或其结点"));
        return;
    }
    InfluenceQuantity q;
    q.kind = kindAt(Cboquantity->currentIndex());
    q.element = element;
    // Sections are usually wanted at the middle, the quarter points and the
    // like: a click near a twentieth point takes it.
    const double len = model_.memberLength(element);
    // Example: len 6 and x 1.47 give 1.47/6*20 = 4.9, rounded to 5, so the twentieth point is 1.5.
    // With snap 0.05 the gap of 0.03 falls within it and q.x is 1.5; with the default snap 0 it
    // stays 1.47 after rounding to three decimals. A zero length leaves the click's x unrounded.
    const double twentieth = len > 0 ? std::round(x / len * 20) * len / 20 : x;
    q.x = std::fabs(twentieth - x) <= snap ? twentieth : std::round(x * 1000) / 1000;
    quantity_ = q;
    Txtpath->setText(pathText(deckThroughElement(model_, element)));
    compute();
}

QString InfluencePanel::summary() const { return summary_; }

// Clears the summary and drops any line; lineChanged is sent only when there was a line to drop,
// so repeated refusals send nothing.
void InfluencePanel::refuse(const QString& why) {
    summary_.clear();
    if (line_) {
        line_.reset();
        Q_EMIT lineChanged(true);
    }
    Labinfluence->setText(
        why.isEmpty() ? QStringLiteral("影响线：选好量，在图中单击支座或杆件上的截面") : why);
}

// Reads the path, the train and the lane and computes the line; a field
// that cannot be read, or a path that does not fit, is named instead.
void InfluencePanel::compute() {
    if (!frame_ || !quantity_) return;
    try {
        const std::vector<long> path = parsePath(Txtpath->text().trimmed().toStdString());
        const UnitLoad load = Chkhorizontal->isChecked() ? UnitLoad::AlongX : UnitLoad::DownY;
        // The line is built before the train and lane, which read their extremes from it.
        auto line = std::make_shared<const InfluenceLine>(*frame_, *quantity_, path, load);
        std::optional<TrainExtremes> train;
        std::optional<LaneExtremes> lane;
        if (!Txttrain->text().trimmed().isEmpty())
            train = trainExtremes(*line, parseTrain(Txttrain->text().trimmed().toStdString()));
        if (const QString q = Txtlane->text().trimmed(); !q.isEmpty()) {
            bool ok = false;
            const double value = q.toDouble(&ok);
            // A lane text that is not a finite number, such as "abc" or "inf", is refused with its
            // text named.
            if (!ok || !std::isfinite(value))
                throw InfluenceInputError("均布荷载集度“" + q.toStdString() + "”不是数");
            lane = laneExtremes(*line, value);
        }
        // line_ is replaced only after every field has been read, so a bad train or lane field
        // yields no new line, and refuse then drops the previous one.
        line_ = std::move(line);
        summary_ = QString::fromStdString(
            influenceSummary(*line_, {train ? &*train : nullptr, lane ? &*lane : nullptr}));
        Labinfluence->setText(summary_);
        // Keeps the combo box showing the kind that was actually computed.
        Cboquantity->setCurrentIndex(indexOf(quantity_->kind));
        Q_EMIT lineChanged(true);
    } catch (const KorvelError& e) {
        refuse(QStringLiteral("影响线：") + QString::fromStdString(e.what()));
    }
}

}  // namespace korvel
