#include "graph_screenshots.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>

#include "graph/frmgraph.h"
#include "graph/influence_panel.h"
#include "graph/picgraph.h"
#include "gui_helpers.h"
#include "picture/frame_painter.h"
#include "picture/world_map.h"
#include "screenshot_tools.h"
#include "shell/fmodel.h"
#include "shell/frmain.h"
#include "ui/dialogs.h"
#include "ui/printer.h"

namespace korvel::test {

namespace {

const char* const kViews[] = {"model", "deformed", "M", "V", "N", "reactions"};

// Loads `file` as "置入数据文件" does and computes it with "输入完毕".
void computeFile(Frmain& w, const QString& file) {
    if (!w.files().loadDataFile(file)) std::fprintf(stderr, "cannot load %s\n", qPrintable(file));
    click(&w, QStringLiteral("Comend"));
}

bool shootViews(Frmgraph& g, const QString& dir, const QString& model) {
    bool ok = true;
    for (int i = 0; i < 6; ++i) {
        g.Optview_Click(i);
        const QString name =
            QStringLiteral("/graph_%1_%2.png").arg(model, QLatin1String(kViews[i]));
        ok = saveWindowPicture(g, dir + name) && ok;
    }
    return ok;
}

// The values pinned on the beam of frame1 in 弯矩图, then the beam with its
// halo beside a brace being typed (dashed).
bool shootProbeAndHalo(Frmgraph& g, const QString& dir) {
    g.Optview_Click(2);
    auto& pic = *g.findChild<Picgraph*>(QStringLiteral("Picgraph"));
    const WorldMap map(pictureBox(g.content().input), frameArea(QRectF(pic.rect())),
                       pic.transform());
    QTest::mouseClick(&pic, Qt::LeftButton, {}, map.toDevice(1.5, 4).toPoint());
    bool ok = saveWindowPicture(g, dir + QStringLiteral("/graph_frame1_probe_M.png"));
    QTest::mouseClick(&pic, Qt::LeftButton, {}, QPoint(5, 5));
    g.Optview_Click(0);
    g.setHighlight({ItemKind::Element, 2});
    g.setPending(pendingMember(3, 1, 3));
    ok = saveWindowPicture(g, dir + QStringLiteral("/graph_frame1_highlight.png")) && ok;
    g.setHighlight({});
    g.setPending({});
    return ok;
}

// Two spans of 6 on three supports: the influence line of M over the
// middle support, picked by a click there, with a train of three loads.
bool shootInfluence(Frmain& w, Frmgraph& g, const QString& dir) {
    w.Tsend1->setPlainText(
        QStringLiteral("\"两跨连续梁\",\"IL-1\",\"\"\n2.1E+08,2,3,4,1\n1,2,0.0102,0.0003224\n"
                       "2,3,0.0102,0.0003224\n0,0\n6,0\n12,0\n11,0\n12,0\n22,0\n32,0\n0\n0\n"));
    click(&w, QStringLiteral("Comend"));
    g.Optview_Click(static_cast<int>(View::Influence));
    InfluencePanel& panel = *g.influencePanel();
    panel.Txttrain->setText(QStringLiteral("100@0,100@1.5,50@4"));
    auto& pic = *g.findChild<Picgraph*>(QStringLiteral("Picgraph"));
    const WorldMap map(pictureBox(g.content().input), frameArea(QRectF(pic.rect())),
                       pic.transform());
    // Node 2: the end of element 1 there, x = 6.
    QTest::mouseClick(&pic, Qt::LeftButton, {}, map.toDevice(6, 0).toPoint());
    settle(100);
    return saveWindowPicture(g, dir + QStringLiteral("/graph_influence_M.png"));
}

// The portal frame drawn with ten clicks on an empty classic input, the
// picture window beside the main window with the text the drawing wrote.
bool shootDrawnPortal(Frmain& w, Frmgraph& g, const QString& dir) {
    // The window manager places a window as it maps it: moved once it is.
    for (int i = 0; i < 2; ++i) {
        w.move(0, 0);
        settle(400);
        const QRect mainFrame = w.frameGeometry();
        g.move(mainFrame.right() + 4, 0);
        g.resize(1270 - mainFrame.width() - 4, std::max(mainFrame.height(), 760) - 30);
        settle(400);
    }
    auto& pic = *g.findChild<Picgraph*>(QStringLiteral("Picgraph"));
    const auto tool = [&](int i) { click(&g, arrayName("Tooledit", i)); };
    const auto at = [&](double x, double y) {
        QTest::mouseClick(&pic, Qt::LeftButton, {}, pic.worldMap().toDevice(x, y).toPoint());
        QApplication::processEvents();
    };
    tool(1);
    for (const auto& [x1, y1, x2, y2] :
         {std::array<double, 4>{2, 1, 2, 5}, {2, 5, 8, 5}, {8, 5, 8, 1}}) {
        at(x1, y1);
        at(x2, y2);
    }
    tool(2);
    at(2, 1);
    at(8, 1);
    tool(3);
    at(2, 5);
    tool(4);
    at(5, 5);
    settle(400);
    const QRect both = w.frameGeometry() | g.frameGeometry();
    const QPixmap picture =
        g.screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height());
    tool(0);
    return picture.save(dir + QStringLiteral("/graph_drawn_portal.png"), "PNG");
}

QString generatedFrame(const QString& folder) {
    QProcess gen;
    gen.start(QStringLiteral("sh"), {QStringLiteral(KORVEL_EXAMPLES_DIR "/../tools/gen_frame.sh"),
                                     QStringLiteral("10"), QStringLiteral("3")});
    gen.waitForFinished();
    const QString file = folder + QStringLiteral("/frame10x3.dat");
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write(gen.readAllStandardOutput());
    return file;
}

}  // namespace

int saveGraphScreenshots(const QString& dir) {
    YesDialogs dialogs;
    QtPrinter printer;
    Fmodel start(dialogs, printer);
    start.show();
    settle(300);
    click(&start, arrayName("Comfs", 0));
    Frmain& w = *start.mainWindow();
    Frmgraph& g = w.graphWindow();
    g.showWindow();
    bool ok = QGuiApplication::platformName() == QLatin1String("offscreen") ||
              shootDrawnPortal(w, g, dir);
    g.move(0, 0);
    g.resize(1000, 960);
    computeFile(w, QStringLiteral(KORVEL_EXAMPLES_DIR "/frame1.dat"));
    ok = shootViews(g, dir, QStringLiteral("frame1")) && ok;
    ok = shootProbeAndHalo(g, dir) && ok;

    QTemporaryDir folder;
    computeFile(w, generatedFrame(folder.path()));
    ok = shootViews(g, dir, QStringLiteral("frame10x3")) && ok;

    // The two members pinned at node 1 only: the frame turns about node 1.
    w.Tsend1->setPlainText(QStringLiteral(
        "\"可变\",\"M\",\"\"\n200,2,3,2,1\n1,2,1,2\n2,3,1,2\n0,0\n0,4\n6,4\n11,0\n12,0\n"
        "1\n2,10,0,0\n0\n"));
    click(&w, QStringLiteral("Comend"));
    g.Optview_Click(0);
    ok = saveWindowPicture(g, dir + QStringLiteral("/graph_mechanism_model.png")) && ok;
    g.Optview_Click(1);
    ok = saveWindowPicture(g, dir + QStringLiteral("/graph_mechanism_deformed.png")) && ok;
    ok = shootInfluence(w, g, dir) && ok;
    return ok ? 0 : 1;
}

}  // namespace korvel::test
