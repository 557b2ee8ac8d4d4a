// The drawing bar of the picture window's view "结构": the tools Tooledit
// (0..5), one checked at a time, and the values they use: the grid, E, A
// and I of a new member, the support, the nodal load and the member load;
// Labcoord shows the snapped point under the pointer. Only the values of
// the tool in hand are shown beside the grid.
#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "graph/draw_request.h"
#include "model/frame.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace korvel {

class DrawBar : public QWidget {
    Q_OBJECT
  public:
    explicit DrawBar(QWidget* parent = nullptr);

    DrawTool tool() const;
    void setTool(DrawTool tool);
    // The grid spacing typed; 0 when it is not a number above 0.
    double grid() const;
    // `request` with the bar's values added.
    DrawRequest withValues(DrawRequest request) const;
    // E, A and I that the user has not typed follow the text: those of its
    // last element, else E = 1, A = 1000, I = 1.
    void followModel(const Frame& f);
    // "X = 3.000  Y = 4.000", or nothing.
    void showPoint(std::optional<QPointF> at);
    // On the guided road the tools are off, with the reason as tooltip.
    void setAllowed(bool allowed, const QString& why);
    bool allowed() const { return allowed_; }

    std::array<QToolButton*, 6> Tooledit{};
    QLineEdit* Txtgrid = nullptr;
    QLineEdit* Txtea = nullptr;
    QLineEdit* Txtaa = nullptr;
    QLineEdit* Txtia = nullptr;
    QComboBox* Cbosupport = nullptr;
    QLineEdit* Txtpx = nullptr;
    QLineEdit* Txtpy = nullptr;
    QLineEdit* Txtpm = nullptr;
    QComboBox* Cbomload = nullptr;
    QLineEdit* Txtmval = nullptr;
    QLineEdit* Txtmdist = nullptr;
    QLabel* Labcoord = nullptr;

  Q_SIGNALS:
    void toolChanged(korvel::DrawTool tool);
    void gridChanged();

  private:
    void build();
    void showGroups();
    QLineEdit* field(const char* name, const QString& label, const QString& text, int chars,
                     QWidget* group);
    QComboBox* choices(const char* name, const QString& label,
                       const std::array<const char*, 4>& items, QWidget* group);

    QButtonGroup* tools_ = nullptr;
    // The values of each tool, shown while it is in hand.
    QWidget* memberGroup_ = nullptr;
    QWidget* supportGroup_ = nullptr;
    QWidget* nodalGroup_ = nullptr;
    QWidget* memberLoadGroup_ = nullptr;
    bool allowed_ = true;
};

}  // namespace korvel
