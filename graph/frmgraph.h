// The picture window "结构图": the frame drawn in one of six views, kept in
// step with the main window's model and computation. It is created once
// with the main window and afterwards only shown and hidden; it is not
// modal, so the user keeps working in the main window beside it.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "graph/graph_content.h"
#include "model/errors.h"
#include "model/frame.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace korvel {

class Dialogs;
class Picgraph;
class Printer;

class Frmgraph : public QWidget {
    Q_OBJECT
  public:
    Frmgraph(Dialogs& dialogs, Printer& printer, QWidget* parent = nullptr);

    // Shows the window (non-modal) in front of the others.
    void showWindow();

    // The model was read into `f` ("输入完毕", the guided road, a new
    // start); `readError` is the reason when the text could not be read.
    void modelRead(const Frame& f, const QString& readError = {});
    // A raw data file was loaded into the panes (not into the model).
    void textLoaded(const QString& rawText);
    // A computation of `f` ended; after a failure `place` and `reason` are
    // the error's.
    void computationEnded(const Frame& f, bool ok, const ErrorPlace& place = {},
                          const QString& reason = {});

    void Optview_Click(int index);
    void Comfit_Click();
    void Comexport_Click();
    void Comprint_Click();

    const GraphContent& content() const { return content_; }
    View view() const;

  private:
    void buildWindow();
    void setContent(GraphContent content);
    void showView(View view);
    void failed(const QString& headline, const QString& reason);

    Dialogs& dialogs_;
    Printer& printer_;
    GraphContent content_;
    std::array<QRadioButton*, 6> Optview{};
    QPushButton* Comfit = nullptr;
    QPushButton* Comexport = nullptr;
    QPushButton* Comprint = nullptr;
    QLabel* Labstate = nullptr;
    Picgraph* picgraph_ = nullptr;
    QString exportName_;
    // The view last chosen; shown again as soon as the content can draw it.
    View chosen_ = View::Model;
};

}  // namespace korvel
