// The classic text input: its set-up, the format guide, the one-pane /
// two-pane toggle and the command "输入完毕".
#pragma once

#include <QString>
#include <functional>

namespace korvel {

class ComputationCommand;
class FrameDocument;
struct PicoutControls;

// The column headings of every record group of the raw data text, each
// table followed by three dotted sample lines; lines joined by one line
// feed, none before the first or after the last.
QString buildFormatText();

class ClassicEntry {
  public:
    // `applyStretch` fits the panes to the window after a change of the
    // arrangement.
    ClassicEntry(PicoutControls& controls, FrameDocument& document, ComputationCommand& computation,
                 std::function<void()> applyStretch);

    // The format guide; built by classicsetup and kept until the program ends.
    QString formatText;

    void classicsetup();
    void Comsee_Click();
    void Tsend1_Change();
    void Comend_Click();
    // The first steps of the two-pane arrangement, shared by classicsetup,
    // Comsee_Click and the file load: Tsend1 at 4455 twips, tooltip "双屏",
    // L11 visible, L1 and Comsee moved to their two-pane places.
    void twoPaneFrame();
    // Keeps Tsend2 read-only while it shows the format guide.
    void guardGuide();

  private:
    PicoutControls& c_;
    FrameDocument& document_;
    ComputationCommand& computation_;
    std::function<void()> applyStretch_;
};

}  // namespace korvel
