/*
 * Builds the drawing toolbar of the structure editor: a row of six exclusive tool buttons, then
 * input groups for the grid, member properties, support kind, nodal load and member load, and a
 * coordinate label, all placed in a FlowRow. showGroups shows only the group that matches the
 * checked tool and runs after each tool change. The drawing side reads the tool through tool(),
 * the grid through grid() and the typed values through withValues. followModel refills fields the
 * user has not typed from the model, and setAllowed switches the whole bar off.
 */
#include "graph/draw_bar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <cmath>

#include "graph/flow_row.h"
#include "model/lenient_number.h"
#include "model/value.h"
#include "report/numtext.h"
#include "ui/control_names.h"

namespace korvel {

namespace {

// The captions and the tips go by button index, and tool() casts that index to DrawTool, so their
// order has to match DrawTool's.
const char* const kToolCaptions[] = {"选择", "画杆件", "支座", "结点荷载", "杆件荷载", "删除"};
const char* const kToolTips[] = {
    "单击杆件或结点找到它在原始数据中的行；拖动结点把它移到网格点上",
    "单击两点（或按住拖到另一点）画一根杆件，端点对准网格或已有结点；Esc 取消",
    "单击结点，按左边选的支座写入它的约束条件",
    "单击结点，写入（或改写）它的结点荷载",
    "单击杆件，写入（或改写）这一类型的杆件荷载",
    "单击杆件、无杆件相连的结点、支座或荷载，删除它的行"};
// SupportKind's order.
const std::array<const char*, 4> kSupports = {"固定", "铰支", "水平滚动（限制竖向）",
                                              "竖向滚动（限制水平）"};
// The member-load types 1..4 in the order of the raw data.
const std::array<const char*, 4> kMemberLoads = {"1 集中力（X方向）", "2 集中力（Y方向）",
                                                 "3 均布荷载（X方向）", "4 均布荷载（Y方向）"};

double number(const QLineEdit* field) { return lenientNumber(field->text().toStdString()); }

// The number as the raw data writes it, for a field the user has not typed.
QString written(double x) { return QString::fromStdString(rawNumText(x)); }

// A widget with a margin-free horizontal row, so that a caption and its field can be shown or
// hidden as one group.
QWidget* group(QWidget* parent) {
    auto* g = new QWidget(parent);
    auto* row = new QHBoxLayout(g);
    row->setContentsMargins(0, 0, 0, 0);
    return g;
}

}  // namespace

DrawBar::DrawBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Drawbar"));
    // build runs first, because showGroups reads the button group and the groups that build
    // creates.
    build();
    showGroups();
}

QLineEdit* DrawBar::field(const char* name, const QString& label, const QString& text, int chars,
                          QWidget* inGroup) {
    auto* caption = new QLabel(label, inGroup);
    auto* edit = new QLineEdit(text, inGroup);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(label);
    // The field fits `chars` zero digits plus 12 pixels; for example, 4 chars at 7 pixels each
    // give 40 pixels.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 12);
    // The caption's keyboard mnemonic moves the focus to this field.
    caption->setBuddy(edit);
    inGroup->layout()->addWidget(caption);
    inGroup->layout()->addWidget(edit);
    return edit;
}

QComboBox* DrawBar::choices(const char* name, const QString& label,
                            const std::array<const char*, 4>& items, QWidget* inGroup) {
    auto* box = new QComboBox(inGroup);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(label);
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    inGroup->layout()->addWidget(box);
    return box;
}

void DrawBar::build() {
    auto* flow = new FlowRow(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    setLayout(flow);
    flow->setContentsMargins(0, 0, 0, 0);
    tools_ = new QButtonGroup(this);
    tools_->setExclusive(true);
    auto* buttons = group(this);
    for (int i = 0; i < static_cast<int>(Tooledit.size()); ++i) {
        Tooledit[i] = new QToolButton(buttons);
        Tooledit[i]->setObjectName(arrayName("Tooledit", i));
        Tooledit[i]->setText(QString::fromUtf8(kToolCaptions[i]));
        Tooledit[i]->setToolTip(QString::fromUtf8(kToolTips[i]));
        Tooledit[i]->setCheckable(true);
        // Each button's id is its index, which tool() casts to DrawTool.
        tools_->addButton(Tooledit[i], i);
        buttons->layout()->addWidget(Tooledit[i]);
    }
    // The first tool starts checked, so checkedId is not -1 at the start.
    Tooledit[0]->setChecked(true);
    // Fires only when the user clicks a button; setTool emits toolChanged itself.
    connect(tools_, &QButtonGroup::idClicked, this, [this](int id) {
        showGroups();
        Q_EMIT toolChanged(static_cast<DrawTool>(id));
    });
    flow->addWidget(buttons);

    auto* gridGroup = group(this);
    Txtgrid = field("Txtgrid", QStringLiteral("网格"), QStringLiteral("1"), 4, gridGroup);
    connect(Txtgrid, &QLineEdit::textChanged, this, &DrawBar::gridChanged);
    flow->addWidget(gridGroup);

    memberGroup_ = group(this);
    Txtea = field("Txtea", QStringLiteral("E"), QStringLiteral("1"), 7, memberGroup_);
    Txtaa = field("Txtaa", QStringLiteral("A"), QStringLiteral("1000"), 6, memberGroup_);
    Txtia = field("Txtia", QStringLiteral("I"), QStringLiteral("1"), 6, memberGroup_);
    flow->addWidget(memberGroup_);

    supportGroup_ = group(this);
    Cbosupport = choices("Cbosupport", QStringLiteral("支座"), kSupports, supportGroup_);
    flow->addWidget(supportGroup_);

    nodalGroup_ = group(this);
    Txtpx = field("Txtpx", QStringLiteral("PX"), QStringLiteral("10"), 5, nodalGroup_);
    Txtpy = field("Txtpy", QStringLiteral("PY"), QStringLiteral("0"), 5, nodalGroup_);
    Txtpm = field("Txtpm", QStringLiteral("PM"), QStringLiteral("0"), 5, nodalGroup_);
    flow->addWidget(nodalGroup_);

    memberLoadGroup_ = group(this);
    Cbomload = choices("Cbomload", QStringLiteral("受载类型"), kMemberLoads, memberLoadGroup_);
    // Index 3 is type 4, a uniform load, which matches the "全长" placeholder the distance field
    // gets below.
    Cbomload->setCurrentIndex(3);
    flow->addWidget(memberLoadGroup_);
    Txtmval = field("Txtmval", QStringLiteral("大小"), QStringLiteral("-10"), 5, memberLoadGroup_);
    Txtmdist = field("Txtmdist", QStringLiteral("距始端"), QString(), 5, memberLoadGroup_);
    Txtmdist->setPlaceholderText(QStringLiteral("全长"));
    Txtmdist->setToolTip(QStringLiteral("空着：均布荷载布满全长，集中力作用在杆件中点"));
    connect(Cbomload, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Indices 0 and 1 are point loads, which go to the midpoint when the distance is blank; 2
        // and 3 are uniform loads, which then cover the full length.
        Txtmdist->setPlaceholderText(index < 2 ? QStringLiteral("中点") : QStringLiteral("全长"));
    });

    Labcoord = new QLabel(this);
    Labcoord->setObjectName(QStringLiteral("Labcoord"));
    // Wide enough for the longest coordinate text, so the label does not change size as the
    // pointer moves.
    Labcoord->setMinimumWidth(
        Labcoord->fontMetrics().horizontalAdvance(QStringLiteral("X = -000.000  Y = -000.000")));
    flow->addWidget(Labcoord);
}

void DrawBar::showGroups() {
    const DrawTool t = tool();
    memberGroup_->setVisible(t == DrawTool::Member);
    supportGroup_->setVisible(t == DrawTool::Support);
    nodalGroup_->setVisible(t == DrawTool::NodalLoad);
    memberLoadGroup_->setVisible(t == DrawTool::MemberLoad);
}

// A checkedId of -1, with no button checked, is read as the first tool.
DrawTool DrawBar::tool() const { return static_cast<DrawTool>(std::max(0, tools_->checkedId())); }

void DrawBar::setTool(DrawTool tool) {
    Tooledit[static_cast<std::size_t>(tool)]->setChecked(true);
    showGroups();
    Q_EMIT toolChanged(tool);
}

double DrawBar::grid() const {
    const double g = number(Txtgrid);
    // Zero, a negative, NaN or an infinite value becomes 0; for example "-1" and "0" both give 0.
    return g > 0 && std::isfinite(g) ? g : 0;
}

DrawRequest DrawBar::withValues(DrawRequest r) const {
    r.member = {number(Txtea), number(Txtaa), number(Txtia)};
    // With no support selected (-1), the first kind is used.
    r.support = static_cast<SupportKind>(std::max(0, Cbosupport->currentIndex()));
    r.nodalLoad = {number(Txtpx), number(Txtpy), number(Txtpm)};
    // Combo indices 0..3 become raw data load types 1..4.
    r.memberLoad.type = Cbomload->currentIndex() + 1;
    r.memberLoad.value = number(Txtmval);
    // A blank distance leaves the distance that the caller passed in `r`.
    if (!Txtmdist->text().trimmed().isEmpty()) r.memberLoad.distance = number(Txtmdist);
    return r;
}

void DrawBar::followModel(const Frame& f) {
    const auto last = static_cast<long>(f.elementCount);
    const auto follow = [](QLineEdit* field, const Value* v, double otherwise) {
        if (field->isModified()) return;  // typed by the user: theirs
        // A missing value or a text value falls back to the default.
        const double x = v != nullptr && !v->isText() ? v->number : otherwise;
        field->setText(written(x));
    };
    // Area and inertia come from the last element only when both arrays reach it; otherwise the
    // defaults 1000 and 1 are used.
    const bool hasLast = last >= 1 && f.elemArea.upper() >= last && f.elemInertia.upper() >= last;
    follow(Txtea, f.elementCount >= 1 ? &f.modulusE : nullptr, 1);
    follow(Txtaa, hasLast ? &f.elemArea[last] : nullptr, 1000);
    follow(Txtia, hasLast ? &f.elemInertia[last] : nullptr, 1);
}

void DrawBar::showPoint(std::optional<QPointF> at) {
    if (!at) return Labcoord->clear();
    // Adding 0.0 turns -0.0 into 0.0, so the label never shows "-0.000".
    Labcoord->setText(QStringLiteral("X = %1  Y = %2")
                          .arg(at->x() + 0.0, 0, 'f', 3)
                          .arg(at->y() + 0.0, 0, 'f', 3));
}

void DrawBar::setAllowed(bool allowed, const QString& why) {
    allowed_ = allowed;
    // Going back to Select also hides the input groups and emits toolChanged before the bar is
    // disabled.
    if (!allowed) setTool(DrawTool::Select);
    setEnabled(allowed);
    setToolTip(allowed ? QString() : why);
    // While disallowed, every tip shows the reason; allowing the bar again brings the tool tips
    // back.
    for (std::size_t i = 0; i < Tooledit.size(); ++i)
        Tooledit[i]->setToolTip(allowed ? QString::fromUtf8(kToolTips[i]) : why);
}

}  // namespace korvel
