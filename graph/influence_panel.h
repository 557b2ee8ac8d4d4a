// The controls of the view "影响线" above the drawing: the quantity
// (Cboquantity), the path (Txtpath), the horizontal unit load
// (Chkhorizontal), a train (Txttrain) and a uniform live load (Txtlane),
// and the line that says what is drawn (Labinfluence). The quantity's
// place is picked by a click in the drawing; every change computes the
// line anew from the frame of the last successful computation.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "influence/influence_line.h"
#include "model/frame.h"
#include "results/frame_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace korvel {

class InfluencePanel : public QWidget {
    Q_OBJECT
  public:
    explicit InfluencePanel(QWidget* parent = nullptr);

    // The frame of a successful computation (its stiffness factorized), or
    // null: no line can be drawn, and the one drawn is dropped.
    void setFrame(std::shared_ptr<const Frame> computed);
    bool hasFrame() const { return frame_ != nullptr; }

    // A click in the drawing: a node (a reaction's place) or a point of an
    // element at distance x from its start node (a section's). The quantity
    // chosen in Cboquantity says which is wanted.
    // A node clicked for a section's quantity stands for the end there of
    // its element of the smallest number.
    // A section clicked within `snap` (frame units) of a twentieth point of
    // its element is taken there, else at x to three decimals.
    void nodeClicked(long node);
    void sectionClicked(long element, double x, double snap = 0);

    // The line drawn now, or null; its one-line summary.
    std::shared_ptr<const InfluenceLine> line() const { return line_; }
    QString summary() const;

    QComboBox* Cboquantity = nullptr;
    QLineEdit* Txtpath = nullptr;
    QCheckBox* Chkhorizontal = nullptr;
    QLineEdit* Txttrain = nullptr;
    QLineEdit* Txtlane = nullptr;
    QLabel* Labinfluence = nullptr;

  Q_SIGNALS:
    // The line was computed anew or dropped; `picked`: by the user (a click,
    // an edited field), not by a new frame.
    void lineChanged(bool picked);

  private:
    void compute();
    void refuse(const QString& why);

    std::shared_ptr<const Frame> frame_;
    FrameModel model_;
    std::optional<InfluenceQuantity> quantity_;
    std::shared_ptr<const InfluenceLine> line_;
    QString summary_;
};

}  // namespace korvel
