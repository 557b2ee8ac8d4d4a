// Shared by the tests of the picture window: model texts, the picture a
// text must give when computed apart from the window, and a fixture on the
// classic road with the window's controls found by name.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <optional>

#include "analysis/driver.h"
#include "graph/failure_motion.h"
#include "graph/frmgraph.h"
#include "graph/picgraph.h"
#include "gui_fixture.h"
#include "gui_helpers.h"
#include "model/errors.h"
#include "picture/frame_painter.h"
#include "picture/world_map.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "results/frame_results.h"
#include "ui/printer.h"

namespace korvel::test {

// kExamplePaneText with the loads doubled: the same frame, other results.
inline QString doubledLoads() {
    QString text = kExamplePaneText;
    text.replace(QStringLiteral("2,10,0,0"), QStringLiteral("2,20,0,0"));
    text.replace(QStringLiteral("2,4,5,6"), QStringLiteral("2,4,10,6"));
    return text;
}

// The two members pinned at node 1 only: the frame turns about node 1.
inline QString mechanismText() {
    return QStringLiteral(
        "\"可变\",\"M\",\"\"\n200,2,3,2,1\n1,2,1,2\n2,3,1,2\n0,0\n0,4\n6,4\n11,0\n12,0\n"
        "1\n2,10,0,0\n0\n");
}

// Node 3 belongs to no member and no support.
inline QString loneNodeText() {
    return QStringLiteral(
        "\"孤立\",\"L\",\"\"\n200,1,3,3,1\n1,2,1,2\n0,0\n0,4\n6,4\n11,0\n12,0\n13,0\n"
        "1\n2,10,0,0\n0\n");
}

// A cantilever column 6 high with a load across its top: higher than wide.
inline QString columnText() {
    return QStringLiteral(
        "\"柱\",\"C\",\"\"\n200,1,2,3,1\n1,2,1,2\n0,0\n0,6\n11,0\n12,0\n13,0\n1\n2,10,0,0\n0\n");
}

// What the picture of `text` must be, computed apart from the window: the
// results, or the model with the motion of a failed computation.
inline PictureInput expectedInput(const QString& text) {
    Frame f;
    giandata(f, text.toStdString());
    Report report;
    PictureInput in;
    try {
        runAnalysis(f, report);
        in.results = computeResults(f);
    } catch (const KorvelError& e) {
        in.results = modelResults(f);
        in.mechanism = failureMotion(f, e.place());
    }
    return in;
}

inline QImage painted(const PictureInput& in, View v, QSize size, const ViewTransform& t = {}) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    paintFrame(p, QRectF(QPointF(0, 0), QSizeF(size)), in, v, t);
    p.end();
    return image;
}

class GraphTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        choose(0);
    }

    // Puts `text` into Tsend1, presses "输入完毕" and answers the question
    // `answer`; `failing`: the computation's error message is expected too.
    void computeTyped(const QString& text, MsgAnswer answer = MsgAnswer::Yes,
                      bool failing = false) {
        main().Tsend1->setPlainText(text);
        dialogs.answer(answer);
        if (failing) dialogs.answer(MsgAnswer::Ok);
        click(&main(), QStringLiteral("Comend"));
    }
    void openWindow() {
        korvel::test::choose(&main(), QStringLiteral("mnugraph"));
        QApplication::processEvents();
    }
    Frmgraph& graph() { return control<Frmgraph>(&main(), QStringLiteral("Frmgraph")); }
    QWidget& drawing() { return control(&graph(), QStringLiteral("Picgraph")); }
    QRadioButton& viewButton(int i) { return control<QRadioButton>(&graph(), "Optview", i); }
    std::vector<bool> enabledViews() {
        std::vector<bool> out;
        for (int i = 0; i < 6; ++i) out.push_back(viewButton(i).isEnabled());
        return out;
    }
    QString note() { return control<QLabel>(&graph(), QStringLiteral("Labstate")).text(); }
    QImage shown() { return drawing().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The drawing must be what the painting routine paints for `in`.
    void expectPicture(const PictureInput& in, View v) {
        EXPECT_EQ(graph().view(), v);
        EXPECT_TRUE(viewButton(static_cast<int>(v)).isChecked());
        EXPECT_TRUE(shown() == painted(in, v, drawing().size()))
            << "the drawing differs from the painting of view " << static_cast<int>(v);
    }
};

inline const std::vector<bool> kModelOnly = {true, false, false, false, false, false};
inline const std::vector<bool> kAllViews(6, true);

}  // namespace korvel::test
