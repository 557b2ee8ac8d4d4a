#include "shell/fmodel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "guided/guided_input.h"
#include "shell/classic_entry.h"
#include "shell/frmabout.h"
#include "shell/frmain.h"
#include "shell/resources.h"
#include "ui/busy_cursor.h"
#include "ui/control_names.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace korvel {

namespace {

constexpr int kModeIconPx = 48;

// 6 blanks, the mode name with a full-width colon, 31 blanks, the description.
QString description(const QString& mode, const QString& text) {
    return QString(6, QLatin1Char(' ')) + mode + QString(31, QLatin1Char(' ')) + text;
}

const QString kClassicText =
    description(QStringLiteral("古典式："), QStringLiteral("即原始数据文本输入方式"));
const QString kGuidedText =
    description(QStringLiteral("现代式："), QStringLiteral("即原始数据可视化，引导输入方式"));

}  // namespace

Fmodel::Fmodel(Dialogs& dialogs, Printer& printer)
    : dialogs_(dialogs), printer_(printer), endProgram_([] { QCoreApplication::exit(0); }) {
    initResources();
    setObjectName(QStringLiteral("Fmodel"));
    setWindowTitle(QString(21, QLatin1Char(' ')) + QStringLiteral("欢迎使用本软件"));
    setWindowIcon(programIcon());
    setFont(uiFont());
    Twips::setClientSize(this, 5730, 4050);
    setFixedSize(size());
    buildChoices();
    buildPreview();
}

Fmodel::~Fmodel() = default;

void Fmodel::buildChoices() {
    Frame1 = new QGroupBox(QStringLiteral("数据输入方式："), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Twips::setGeometry(Frame1, 120, 120, 2880, 3810);
    const QString captions[2] = {QStringLiteral("古典式"), QStringLiteral("现代式")};
    const QString pictures[2] = {QStringLiteral(":/mode_classic.svg"),
                                 QStringLiteral(":/mode_guided.svg")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(Frame1);
        b->setObjectName(arrayName("Comfs", i));
        b->setText(captions[i]);
        b->setIcon(svgIcon(pictures[i]));
        b->setIconSize(QSize(kModeIconPx, kModeIconPx));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        // "现代式" stands right of "古典式".
        Twips::setGeometry(b, 240 + i * 1260, 360, 1140, 1260);
        connect(b, &QToolButton::clicked, this, [this, i] { Comfs_Click(i); });
        Comfs[i] = b;
    }
    L2 = new QLabel(kClassicText, Frame1);
    L2->setObjectName(QStringLiteral("L2"));
    L2->setWordWrap(true);
    L2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Narrow enough that the description starts on the line below the mode.
    Twips::setGeometry(L2, 240, 1800, 2250, 1800);
}

// I2 (classic) lies above I1 (guided): both visible, the classic one seen.
void Fmodel::buildPreview() {
    Label1 = new QLabel(QStringLiteral("预览"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Twips::setGeometry(Label1, 3120, 120, 2490, 330);
    Picture1 = new Picture(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Twips::setGeometry(Picture1, 3120, 480, 2490, 3450);
    I1 = new Picture(Picture1, QStringLiteral(":/preview_guided.svg"));
    I1->setObjectName(QStringLiteral("I1"));
    I2 = new Picture(Picture1, QStringLiteral(":/preview_classic.svg"));
    I2->setObjectName(QStringLiteral("I2"));
    for (Picture* image : {I1, I2}) {
        Twips::setGeometry(image, 30, 30, 2430, 3390);
        // Each fills its rectangle with the window's colour first, as the
        // panel beneath would show: the toolkit then knows that the one above
        // hides the other whole and draws only the picture that is seen.
        image->setAutoFillBackground(true);
    }
}

Frmain& Fmodel::frmain() {
    if (!main_) {
        main_ = std::make_unique<Frmain>(dialogs_, printer_);
        // It first shows in the middle of the screen this window is on.
        Twips::centreWindow(main_.get(), screen());
        main_->setStartWindow(this);
        main_->setProgramEnd(endProgram_);
    }
    return *main_;
}

void Fmodel::setProgramEnd(std::function<void()> endProgram) {
    endProgram_ = std::move(endProgram);
    if (main_) main_->setProgramEnd(endProgram_);
}

// A new choice starts afresh (the set-ups reset the model), so work of the
// earlier computation that was never saved is asked for first, as on
// leaving: No goes on; Yes saves it and Cancel keeps it, and the start
// window stays.
void Fmodel::Comfs_Click(int index) {
    if (main_ && !main_->files().mayEndProgram()) return;
    BusyCursor busy;
    Frmain& w = frmain();
    if (index != 0) {
        w.Frmplan->setVisible(true);
        w.Picout->setVisible(false);
        w.guided().guidesetup();
    } else {
        w.Frmplan->setVisible(false);
        w.Picout->setVisible(true);
        w.classic().classicsetup();
    }
    busy.end();
    w.show();
    hide();
}

bool Fmodel::openDataFile(const QString& fileName) {
    Frmain& w = frmain();
    {
        BusyCursor busy;
        w.Frmplan->setVisible(false);
        w.Picout->setVisible(true);
        w.classic().classicsetup();
    }
    if (!w.files().loadDataFile(fileName)) {
        show();
        return false;
    }
    w.sfile->request.fileName = fileName;
    w.show();
    hide();
    return true;
}

void Fmodel::Comfs_MouseMove(int index) {
    I1->setVisible(index != 0);
    I2->setVisible(index == 0);
    L2->setText(index != 0 ? kGuidedText : kClassicText);
    Comfs[index]->setFocus();
}

bool Fmodel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        for (int i = 0; i < 2; ++i) {
            if (watched == Comfs[i]) Comfs_MouseMove(i);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Closing the start window while the main window is hidden (after
// "新的计算") would leave an invisible program behind: it ends instead,
// after asking to save what the hidden main window would lose. Saving
// first or staying keeps the start window open.
void Fmodel::closeEvent(QCloseEvent* event) {
    if (main_ && main_->isVisible()) {
        event->accept();
        return;
    }
    if (main_ && !main_->files().mayEndProgram()) {
        event->ignore();
        return;
    }
    event->accept();
    if (main_ && main_->aboutBox() != nullptr) main_->aboutBox()->hide();
    endProgram_();
}

}  // namespace korvel
