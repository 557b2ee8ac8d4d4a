#include "shell/frmain.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include "graph/frmgraph.h"
#include "guided/enter_key.h"
#include "guided/guided_input.h"
#include "guided/pending_row.h"
#include "review/data_lists.h"
#include "review/list_review.h"
#include "shell/classic_entry.h"
#include "shell/computation.h"
#include "shell/drawing_commands.h"
#include "shell/frmabout.h"
#include "shell/frmain_build.h"
#include "shell/frmplan_build.h"
#include "shell/live_typing.h"
#include "shell/resources.h"
#include "shell/sheet_commands.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/mirror_pane.h"
#include "ui/picture.h"
#include "ui/printer.h"
#include "ui/raw_text_edit.h"
#include "ui/twips.h"

namespace korvel {

namespace {

// Client area at creation, in twips.
constexpr int kClientWidth = 8925;
constexpr int kClientHeight = 7335;

}  // namespace

Frmain::Frmain(Dialogs& dialogs, Printer& printer)
    : document_(std::make_unique<FrameDocument>()),
      dialogs_(dialogs),
      printer_(printer),
      endProgram_([] { QCoreApplication::exit(0); }) {
    initResources();
    buildWindow();
    showDocumentText();
    buildParts();
    connectHandlers();
    followDocument();
    followTyping();
}

bool Frmain::hasReport() const { return document_->hasReport(); }

// The raw data pane Tsend1 shows the document's text and edits it in
// place; the pane is handed the text again whenever the document replaces
// it (a load, a new start, the report of a computation).
void Frmain::showDocumentText() {
    QTextDocument& text = document_->text();
    text.setDefaultFont(Tsend1->document()->defaultFont());
    rawPane()->showDocument(&text, text.blockCount());
    connect(document_.get(), &FrameDocument::textReplaced, this, [this](long lines) {
        rawPane()->showDocument(&document_->text(), static_cast<qsizetype>(lines));
    });
    // The pane beside it counts for the work that leaving would lose.
    connect(Tsend2, &QTextEdit::textChanged, this,
            [this] { document_->besideTextChanged(!Tsend2->document()->isEmpty()); });
}

// The picture window draws whatever the document says the work now is; the
// title boxes T1(0..2) show the document's headings and edit them.
void Frmain::followDocument() {
    FrameDocument* doc = document_.get();
    connect(doc, &FrameDocument::modelRead, graph_, [this](const QString& readError) {
        graph_->modelRead(document_->shownModel(), readError);
    });
    connect(doc, &FrameDocument::textLoaded, graph_, &Frmgraph::textLoaded);
    connect(doc, &FrameDocument::computationEnded, graph_,
            [this](bool ok, const ErrorPlace& place, const QString& reason) {
                graph_->computationEnded(document_->frame(), ok, place, reason);
            });
    // The sheet keeps the last computed frame with its report.
    connect(doc, &FrameDocument::computationEnded, this, [this](bool ok) {
        sheet_->computationEnded(document_->frame(), ok, mirror()->peekText());
    });
    // The boxes are built with the first texts of a title.
    for (int i = 0; i < static_cast<int>(T1.size()); ++i) {
        doc->editHeading(i, T1[static_cast<std::size_t>(i)]->text().toStdString());
        connect(T1[static_cast<std::size_t>(i)], &QLineEdit::textChanged, doc,
                [doc, i](const QString& text) { doc->editHeading(i, text.toStdString()); });
    }
    connect(doc, &FrameDocument::headingsChanged, this, [this] {
        for (std::size_t i = 0; i < T1.size(); ++i) {
            const QString heading = QString::fromStdString(document_->headings()[i]);
            if (T1[i]->text() != heading) T1[i]->setText(heading);
        }
    });
    connect(doc, &FrameDocument::modelTyped, graph_, [this] {
        if (const LiveReading* reading = document_->typedModel()) {
            graph_->modelTyped(reading->frame, LiveTyping::howMuch(*reading));
        }
    });
}

// The text, the lists and the picture point at the same rows: the row on
// the text cursor's line is highlighted in the picture, a click on a row in
// the picture leads to its line or list row, and the row being typed in a
// guided panel is drawn dashed.
void Frmain::followTyping() {
    live_ = new LiveTyping(*this, *document_, this);
    connect(live_, &LiveTyping::cursorItemChanged, graph_, &Frmgraph::setHighlight);
    connect(graph_, &Frmgraph::itemClicked, this, &Frmain::showItem);
    connect(graph_, &Frmgraph::influenceChanged, this,
            [this](std::shared_ptr<const InfluenceLine> line, const QString& summary) {
                sheet_->setInfluence(std::move(line), summary);
            });
    pending_ = new PendingRow(*this, guided_->state(), *document_, this);
    connect(pending_, &PendingRow::pendingChanged, graph_, &Frmgraph::setPending);
    drawing_ = new DrawingCommands(*this, *this, *document_, *live_, *classic_, *graph_, this);
    // A row stored (its panel closes with the last) and a new model end the
    // pending row.
    connect(document_.get(), &FrameDocument::modelRead, pending_, &PendingRow::clear);
    connect(document_.get(), &FrameDocument::textLoaded, pending_, &PendingRow::clear);
}

void Frmain::showItem(const ItemRef& item) {
    if (Frmplan->isVisible()) {
        lists_->showRow(item);
    } else {
        live_->showItem(item);
    }
}

// The pane leaves the document's text before the document goes, quietly:
// the window is going away.
Frmain::~Frmain() {
    const QSignalBlocker quiet(Tsend1);
    Tsend1->setDocument(nullptr);
}

// Stacking follows creation order: the banner lowest, then the text panel,
// with the guided panel on top.
void Frmain::buildWindow() {
    setObjectName(QStringLiteral("Frmain"));
    setWindowTitle(QStringLiteral("结构力学"));
    setWindowIcon(programIcon());
    setFont(uiFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("FrmainClient"));
    setBackground(client, kPanelColor);
    setCentralWidget(client);
    Label2 = buildBanner(client);
    buildPicout(client, *this);
    buildFrmplan(client, *this);

    buildImageLists();
    sfile = new FileDialogControl(QStringLiteral("sfile"), this);
    graph_ = new Frmgraph(dialogs_, printer_, this);
    graph_->keepInSight({Tsend1, Comend});

    buildMenus(menuBar(), *this);
    // A file dropped on a pane opens as one dropped on the window; the
    // panes would otherwise insert its name as text.
    setAcceptDrops(true);
    for (QWidget* pane : {static_cast<QWidget*>(Tsend1), static_cast<QWidget*>(Tsend2),
                          static_cast<QWidget*>(Tsend)}) {
        static_cast<QAbstractScrollArea*>(pane)->viewport()->installEventFilter(this);
    }
    client->installEventFilter(this);
    resize(Twips::toPx(kClientWidth), Twips::toPx(kClientHeight) + menuBar()->sizeHint().height());
    // Lays the menu bar and the client area out now, not at the first show,
    // so the client area has its size from the creation on.
    layout()->activate();
}

void Frmain::buildImageLists() {
    ImageList1 =
        new ImageList(QStringLiteral("ImageList1"),
                      {QStringLiteral(":/marker_current.svg"), QStringLiteral(":/marker_done.svg"),
                       QStringLiteral(":/marker_load_done.svg")},
                      this);
    ImageList2 =
        new ImageList(QStringLiteral("ImageList2"),
                      {QStringLiteral(":/support_1.svg"), QStringLiteral(":/support_2.svg"),
                       QStringLiteral(":/support_3.svg"), QStringLiteral(":/load_1.svg"),
                       QStringLiteral(":/load_2.svg"), QStringLiteral(":/load_3.svg"),
                       QStringLiteral(":/load_4.svg")},
                      this);
}

// The review asks for the review layout; the guided input for the base
// layout and for the text panel, shown at the review and emptied at a new
// input.
void Frmain::buildParts() {
    lists_ = std::make_unique<DataLists>(*this, *document_, *ImageList1);
    review_ = std::make_unique<ListReview>(
        *this, *document_, dialogs_, *lists_, [this] { return guided_->state().step; },
        [this] { mlayout(); });
    GuidedHooks hooks;
    hooks.baselayout = [this] { baselayout(); };
    hooks.showPanes = [this](bool shown) { Picout->setVisible(shown); };
    hooks.clearPanes = [this] {
        Tsend->setPlainText(QString());
        document_->replaceText(QString());
        document_->setReport(false);
        L1->setText(QStringLiteral("数据输入"));
    };
    guided_ = std::make_unique<GuidedInput>(*this, *document_, dialogs_, *lists_, *review_,
                                            *ImageList1, *ImageList2, std::move(hooks));
    buildCommands();
}

// The computation presses the pane toggle of the classic input when it
// ends; the classic input starts the computation.
void Frmain::buildCommands() {
    ComputationHooks computing;
    computing.baselayout = [this] { baselayout(); };
    computing.togglePanes = [this] { classic_->Comsee_Click(); };
    computing.computing = [this](bool on) {
        live_->setPaused(on);
        pending_->setPaused(on);
    };
    sheet_ = std::make_unique<SheetCommands>(*this, *sfile, dialogs_, printer_);
    computation_ = std::make_unique<ComputationCommand>(*this, *Frmplan, *document_, dialogs_,
                                                        std::move(computing));
    classic_ = std::make_unique<ClassicEntry>(*this, *document_, *computation_,
                                              [this] { applyStretch(); });
    FileHooks filing;
    filing.twoPaneFrame = [this] { classic_->twoPaneFrame(); };
    filing.endProgram = [this] {
        if (about_) about_->hide();
        endProgram_();
    };
    files_ = std::make_unique<FileCommands>(*this, *sfile, *document_, dialogs_, printer_,
                                            std::move(filing));
}

void Frmain::connectHandlers() {
    ClassicEntry* c = classic_.get();
    FileCommands* f = files_.get();
    connect(Tsend1, &QPlainTextEdit::textChanged, this, [c] { c->Tsend1_Change(); });
    connect(Tsend2, &QTextEdit::textChanged, this, [c] { c->guardGuide(); });
    connect(Comsee, &QPushButton::clicked, this, [c] { c->Comsee_Click(); });
    connect(Comend, &QPushButton::clicked, this, [c] { c->Comend_Click(); });
    connect(Commdf, &QPushButton::clicked, this, [this] { computation_->Commdf_Click(); });
    connectGuided();
    connect(mnucomput, &QAction::triggered, this, &Frmain::mnucomput_Click);
    connect(mnucalc, &QAction::triggered, this, &Frmain::mnucalc_Click);
    connect(mnuabout, &QAction::triggered, this, &Frmain::mnuabout_Click);
    connect(mnugraph, &QAction::triggered, graph_, &Frmgraph::showWindow);
    connect(mnudata, &QAction::triggered, this, [f] { f->mnudata_Click(); });
    connect(mnusaved, &QAction::triggered, this, [f] { f->mnusaved_Click(); });
    connect(mnusave, &QAction::triggered, this, [f] { f->mnusave_Click(); });
    connect(mnuprint, &QAction::triggered, this, [f] { f->mnuprint_Click(); });
    connect(mnuexit, &QAction::triggered, this, [f] { f->mnuexit_Click(); });
    SheetCommands* sheet = sheet_.get();
    connect(mnusheet, &QAction::triggered, this, [sheet] { sheet->mnusheet_Click(); });
    connect(mnusheetprint, &QAction::triggered, this, [sheet] { sheet->mnusheetprint_Click(); });
    new EnterKey(*this, this);
}

void Frmain::connectGuided() {
    GuidedInput* g = guided_.get();
    ListReview* r = review_.get();
    for (int i = 0; i < 2; ++i) {
        connect(Cominput[i], &QPushButton::clicked, this, [g, i] { g->Cominput_Click(i); });
    }
    connect(Comyes2, &QPushButton::clicked, this, [g] { g->Comyes2_Click(); });
    connect(Comyes1, &QPushButton::clicked, this, [g] { g->Comyes1_Click(); });
    // A pick from the list, by mouse or keyboard; setting the index from
    // the program picks nothing.
    connect(ICombo1, &QComboBox::activated, this, [g] { g->ICombo1_Click(); });
    connect(ICombo2, &QComboBox::activated, this, [g] { g->ICombo2_Click(); });
    for (int i = 0; i < 7; ++i) {
        connect(lvListView[i], &QTreeWidget::itemClicked, this,
                [r, i](QTreeWidgetItem* item) { r->lvListView_ItemClick(i, item); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(Comcleck[i], &QPushButton::clicked, this, [r, i] { r->Comcleck_Click(i); });
    }
}

RawTextEdit* Frmain::rawPane() const { return static_cast<RawTextEdit*>(Tsend1); }
MirrorPane* Frmain::mirror() const { return static_cast<MirrorPane*>(Tsend); }

// A layout applied while the window was hidden did not know the height of
// the title bar; the window manager tells it when it frames the shown
// window, which moves the client area.
void Frmain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    Twips::reapplyWindowGeometry(this);
    shownBefore_ = true;
}

void Frmain::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (isVisible() && Twips::windowFramed(this)) Twips::reapplyWindowGeometry(this);
}

bool Frmain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget()) {
        if (event->type() == QEvent::Resize) applyStretch();
        return QMainWindow::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (droppedDataFile(drag->mimeData()).isEmpty()) break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (droppedDataFile(drop->mimeData()).isEmpty()) break;
            dropEvent(drop);
            return true;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Frmain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (isVisible() && Twips::windowFramed(this)) Twips::reapplyWindowGeometry(this);
}

// A raw data file dropped on the window is loaded as the menu command
// loads the file chosen in its dialog.
void Frmain::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedDataFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Frmain::dropEvent(QDropEvent* event) {
    const QString fileName = droppedDataFile(event->mimeData());
    if (fileName.isEmpty()) return;
    event->acceptProposedAction();
    sfile->request.fileName = fileName;
    files_->loadDataFile(fileName);
}

// Closing the main window runs the exit command. When the user chose to
// save first or to stay, the close is refused: the main window stays, so
// the program never lingers without a window.
void Frmain::closeEvent(QCloseEvent* event) {
    if (files_->exitCommand()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace korvel
