// The about box: a thank-you note, the maker's address and a "关闭" label
// that highlights under the mouse and hides the box.
#pragma once

#include <QLabel>
#include <QWidget>

namespace korvel {

class Picture;

class Frmabout : public QWidget {
    Q_OBJECT
  public:
    Frmabout();

    Picture* Picture1 = nullptr;
    Picture* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;

    // First creation: the box stays above other windows, where it is.
    void Form_Load();
    void Label4_Click();
    void Label4_MouseMove();
    void Picture1_MouseMove();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc closes the box as "关闭" does.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildLabels();
    void setCloseColors(const QColor& text, const QColor& background);
};

}  // namespace korvel
