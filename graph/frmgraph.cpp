#include "graph/frmgraph.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "graph/draw_bar.h"
#include "graph/flow_row.h"
#include "graph/influence_panel.h"
#include "graph/picgraph.h"
#include "picture/frame_painter.h"
#include "picture/picture_file.h"
#include "picture/picture_probe.h"
#include "picture/world_map.h"
#include "ui/control_names.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/printer.h"
#include "ui/screen_area.h"

namespace korvel {

namespace {

const QString kTitle = QStringLiteral("结构图");
const QString kExportFilter =
    QStringLiteral("PNG 图片 (*.png)|*.png|SVG 矢量图 (*.svg)|*.svg|PDF 文档 (*.pdf)|*.pdf");
constexpr int kStartWidth = 960;
constexpr int kStartHeight = 720;
// The part of the plane an empty frame shows while it is drawn.
constexpr NodeBox kEmptyDrawing{0, 12, 0, 8};
const QString kRefusedStyle = QStringLiteral("color: rgb(200, 0, 0);");

// The picture as a file or a printout shows it: fitted to its nodes.
PictureInput fitted(const PictureInput& input) {
    PictureInput out = input;
    out.box.reset();
    return out;
}

View viewAt(int index) { return static_cast<View>(index); }

bool sameGeometry(const FrameModel& a, const FrameModel& b) {
    if (a.nodes.size() != b.nodes.size()) return false;
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        const ModelNode &p = a.nodes[i], &q = b.nodes[i];
        if (p.valid != q.valid || p.x != q.x || p.y != q.y) return false;
    }
    return true;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Frmgraph::Frmgraph(Dialogs& dialogs, Printer& printer, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), printer_(printer) {
    buildWindow();
    setContent(emptyContent());
}

void Frmgraph::buildWindow() {
    setObjectName(QStringLiteral("Frmgraph"));
    setWindowTitle(kTitle);
    setFont(uiFont());
    // The views and the buttons share a row; a narrow window wraps it.
    auto* views = new FlowRow(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    for (int i = 0; i < static_cast<int>(Optview.size()); ++i) {
        Optview[i] = new QRadioButton(QString::fromStdString(viewCaption(viewAt(i))), this);
        Optview[i]->setObjectName(arrayName("Optview", i));
        connect(Optview[i], &QRadioButton::clicked, this, [this, i] { Optview_Click(i); });
        views->addWidget(Optview[i]);
    }
    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    Comfit = button(buttons, QStringLiteral("Comfit"), QStringLiteral("适合窗口"));
    Comexport = button(buttons, QStringLiteral("Comexport"), QStringLiteral("导出…"));
    Comprint = button(buttons, QStringLiteral("Comprint"), QStringLiteral("打印"));
    for (QPushButton* b : {Comfit, Comexport, Comprint}) buttonRow->addWidget(b);
    views->addWidget(buttons);
    connect(Comfit, &QPushButton::clicked, this, &Frmgraph::Comfit_Click);
    connect(Comexport, &QPushButton::clicked, this, &Frmgraph::Comexport_Click);
    connect(Comprint, &QPushButton::clicked, this, &Frmgraph::Comprint_Click);

    Labstate = new QLabel(this);
    Labstate->setObjectName(QStringLiteral("Labstate"));
    Labstate->setWordWrap(true);
    picgraph_ = new Picgraph(this);
    picgraph_->setToolTip(QStringLiteral(
        "滚轮缩放，按住左键拖动平移；单击结构图中的杆件或结点，读数保持到下一次单击"));
    Labprobe = new QLabel(this);
    Labprobe->setObjectName(QStringLiteral("Labprobe"));
    Labprobe->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Labprobe->setMinimumHeight(Labprobe->fontMetrics().height() + 4);
    // A long read-out is cut at the window's edge instead of widening the window.
    Labprobe->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(picgraph_, &Picgraph::probeChanged, Labprobe, &QLabel::setText);
    connect(picgraph_, &Picgraph::itemClicked, this, &Frmgraph::itemClicked);
    drawBar_ = new DrawBar(this);
    connect(drawBar_, &DrawBar::toolChanged, this, &Frmgraph::toolChanged);
    connect(drawBar_, &DrawBar::gridChanged, this,
            [this] { picgraph_->setGrid(drawBar_->grid()); });
    connect(picgraph_, &Picgraph::drawRequested, this,
            [this](const DrawRequest& r) { Q_EMIT drawRequested(drawBar_->withValues(r)); });
    connect(picgraph_, &Picgraph::drawMissed, this, &Frmgraph::drawMissed);
    connect(picgraph_, &Picgraph::pointerMoved, this, [this](bool inside, QPointF at) {
        drawBar_->showPoint(inside ? std::optional<QPointF>(at) : std::nullopt);
    });
    influence_ = new InfluencePanel(this);
    connect(picgraph_, &Picgraph::influenceClicked, this, &Frmgraph::influenceClicked);
    connect(influence_, &InfluencePanel::lineChanged, this, &Frmgraph::influenceLineChanged);

    auto* column = new QVBoxLayout(this);
    column->addLayout(views);
    column->addWidget(drawBar_);
    column->addWidget(Labstate);
    column->addWidget(influence_);
    column->addWidget(picgraph_, 1);
    column->addWidget(Labprobe);
    resize(kStartWidth, kStartHeight);
}

void Frmgraph::showWindow() {
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    if (!placed_) place();
    show();
    raise();
    activateWindow();
}

// This window's frame is not known before it first shows: the main
// window's, from the same window manager, stands for it.
void Frmgraph::place() {
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QRect area = screenArea(owner != nullptr ? owner : this);
    if (owner == nullptr || area.isEmpty()) return;
    const QRect outer = owner->frameGeometry();
    const QRect inner = owner->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    QRect clear(outer.topLeft(), QSize(0, 0));
    for (const QWidget* w : keptInSight_) clear |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    const QRect placed =
        besideRect(QSize(kStartWidth, kStartHeight).grownBy(frame),
                   minimumSizeHint().width() + frame.left() + frame.right(), outer, clear, area);
    setGeometry(placed.marginsRemoved(frame));
    placed_ = true;
}

View Frmgraph::view() const { return picgraph_->view(); }

void Frmgraph::modelRead(const Frame& f, const QString& readError) {
    drawBar_->followModel(f);
    setContent(readContent(f, readError));
}

void Frmgraph::textLoaded(const QString& rawText) { setContent(loadedContent(rawText)); }

void Frmgraph::computationEnded(const Frame& f, bool ok, const ErrorPlace& place,
                                const QString& reason) {
    setContent(ok ? computedContent(f) : failedContent(f, place, reason));
}

void Frmgraph::modelTyped(const Frame& live, const QString& howMuch) {
    drawBar_->followModel(live);
    setContent(typedContent(live, howMuch), Zoom::Follow);
}

void Frmgraph::setHighlight(ItemRef item) {
    if (item == highlight_) return;
    highlight_ = item;
    content_.input.highlight = item;
    showView(view());
}

void Frmgraph::setPending(const FrameModel& pending) {
    const NodeBox before = pictureBox(content_.input);
    pending_ = pendingEmpty(pending) ? FrameModel{} : pending;
    content_.input.pending = pending_;
    showView(view());
    if (!drawBox_) picgraph_->followNodes(before);
}

// The views the new content cannot draw are disabled and the model stands
// in for the chosen view until it can be drawn again; the zoom stays while
// the nodes stay where they were.
void Frmgraph::setContent(GraphContent content, Zoom rule) {
    content.input.highlight = highlight_;
    content.input.pending = pending_;
    // A new model ends the drawing's hold on the picture, unless a tool is
    // still in hand.
    if (rule == Zoom::Refit && drawBar_->tool() == DrawTool::Select) drawBox_.reset();
    content.input.box = drawBox_;
    const NodeBox before = pictureBox(content_.input);
    const bool keepZoom = sameGeometry(content.input.results.model, content_.input.results.model);
    content_ = std::move(content);
    picgraph_->clearProbe();
    for (int i = 0; i < static_cast<int>(Optview.size()); ++i) {
        const bool available = viewEnabled(viewAt(i));
        Optview[i]->setEnabled(available);
        Optview[i]->setToolTip(available ? QString() : QStringLiteral("需先计算成功"));
    }
    Labstate->setText(content_.note);
    Labstate->setStyleSheet(QString());
    picgraph_->setNodesMovable(!content_.input.results.computed);
    // A new content starts without a line (its setFrame announces that).
    influence_->setFrame(content_.computed);
    showView(viewEnabled(chosen_) ? chosen_ : View::Model);
    if (keepZoom || drawBox_) return;
    if (rule == Zoom::Follow)
        picgraph_->followNodes(before);
    else
        picgraph_->fit();
}

// The influence line needs only a frame that computed (also one without
// load cases); every other view as the picture says.
bool Frmgraph::viewEnabled(View v) const {
    if (v == View::Influence) return content_.computed != nullptr;
    return viewAvailable(content_.input, v);
}

void Frmgraph::showView(View v) {
    influence_->setVisible(v == View::Influence);
    drawBar_->setVisible(v == View::Model);
    Optview[static_cast<std::size_t>(v)]->setChecked(true);
    picgraph_->setPicture(&content_.input, v);
}

void Frmgraph::Optview_Click(int index) {
    if (index < 0 || index >= static_cast<int>(Optview.size())) return;
    if (!viewEnabled(viewAt(index))) return;
    chosen_ = viewAt(index);
    showView(chosen_);
}

void Frmgraph::Comfit_Click() {
    const bool held = drawBox_.has_value();
    drawBox_.reset();
    content_.input.box.reset();
    if (drawBar_->tool() != DrawTool::Select) drawBox_ = content_.input.box = drawingBox();
    if (held || drawBox_) picgraph_->setPicture(&content_.input, view());
    picgraph_->fit();
}

// The nodes' box, or the empty frame's part of the plane; asked only while
// the picture holds no box of its own.
NodeBox Frmgraph::drawingBox() const {
    for (const ModelNode& n : content_.input.results.model.nodes)
        if (n.valid) return pictureBox(content_.input);
    return kEmptyDrawing;
}

void Frmgraph::setDrawingAllowed(bool allowed, const QString& why) {
    drawBar_->setAllowed(allowed, why);
    picgraph_->setDrawingAllowed(allowed);
    if (!allowed) drawBox_.reset();
}

// A tool taken in hand holds the picture where it is: the part of the
// plane it shows stays in place while nodes come and go.
void Frmgraph::toolChanged(DrawTool tool) {
    picgraph_->setTool(tool);
    picgraph_->setGrid(drawBar_->grid());
    if (tool == DrawTool::Select || drawBox_) return;
    drawBox_ = content_.input.box = drawingBox();
    picgraph_->setPicture(&content_.input, view());
}

void Frmgraph::drawMissed(DrawTool tool) {
    switch (tool) {
        case DrawTool::Support:
        case DrawTool::NodalLoad:
            return drawState(QStringLiteral("请单击一个结点"), true);
        case DrawTool::MemberLoad:
            return drawState(QStringLiteral("请单击一根杆件"), true);
        case DrawTool::Delete:
            return drawState(QStringLiteral("请单击要删除的杆件、结点、支座或荷载"), true);
        case DrawTool::Select:
        case DrawTool::Member:
            break;
    }
}

void Frmgraph::drawState(const QString& text, bool refused) {
    Labstate->setText(text);
    Labstate->setStyleSheet(refused ? kRefusedStyle : QString());
}

// A reaction is picked at a support symbol or its node, a section at the
// foot of the perpendicular from the pointer to an element, as the probe
// reads it.
void Frmgraph::influenceClicked(QPointF at) {
    const QRectF area(picgraph_->rect());
    const ViewTransform& t = picgraph_->transform();
    const ItemRef item = itemAt(area, content_.input, t, at);
    if (item.kind == ItemKind::Constraint) {
        for (const ModelSupport& s : content_.input.results.model.supports) {
            if (s.row == item.row) return influence_->nodeClicked(s.node);
        }
    }
    if (item.kind == ItemKind::Node) return influence_->nodeClicked(item.row);
    if (const Probe p = probeAt(area, content_.input, View::Moment, t, at);
        p.kind == Probe::Kind::Member) {
        // Within a few pixels of a twentieth point of the element.
        influence_->sectionClicked(p.number, p.x, 5.0 / picgraph_->worldMap().scale());
    }
}

// A line the user picked also goes into the calculation sheet; a new
// content drops the picture's line but leaves the sheet of the last
// computation as it is (a new computation makes a new sheet).
void Frmgraph::influenceLineChanged(bool picked) {
    content_.input.influence = influence_->line();
    content_.input.influenceSummary = influence_->summary().toStdString();
    if (view() == View::Influence) picgraph_->setPicture(&content_.input, View::Influence);
    if (picked) Q_EMIT influenceChanged(content_.input.influence, influence_->summary());
}

void Frmgraph::failed(const QString& headline, const QString& reason) {
    dialogs_.message(headline, kTitle, MsgIcon::Critical, MsgButtons::Ok, reason);
}

// A name without an extension is saved as PNG; any other extension than
// the three the picture knows is refused rather than written in a format
// its name does not tell.
void Frmgraph::Comexport_Click() {
    FileRequest request;
    request.title = QStringLiteral("导出结构图");
    request.filter = kExportFilter;
    request.flags = kConfirmOverwrite;
    request.fileName = exportName_.isEmpty()
                           ? QString::fromStdString(viewCaption(view())) + QStringLiteral(".png")
                           : exportName_;
    QString name = dialogs_.saveFile(request);
    if (name.isEmpty()) return;
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".png");
    const std::string path = QFile::encodeName(name).toStdString();
    if (!pictureFormat(path)) {
        failed(QStringLiteral("未能导出结构图。"),
               QStringLiteral("文件的扩展名须为 .png、.svg 或 .pdf：") + name);
        return;
    }
    try {
        writePictureFile(path, fitted(content_.input), view());
        exportName_ = name;
    } catch (const std::exception& e) {
        failed(QStringLiteral("未能导出结构图。"), QString::fromStdString(e.what()));
    }
}

void Frmgraph::Comprint_Click() {
    if (!printer_.choosePrinter()) return;
    const View v = view();
    const PictureInput input = fitted(content_.input);
    QString error;
    const bool printed = printer_.printPage(
        [&input, v](QPainter& p, const QRectF& page) { paintFrame(p, page, input, v); },
        pageOrientation(input), error);
    if (!printed) failed(QStringLiteral("未能打印。"), error);
}

}  // namespace korvel
