// The guided input: setting the guided panel up, the step sequence of
// "确定", the row entry of "下一个", the load counts and the type pickers.
#pragma once

#include "guided/guided_context.h"
#include "guided/row_entry.h"
#include "guided/step_sequence.h"

namespace korvel {

class GuidedInput {
  public:
    // `markers` are the step markers, `types` the support and load type
    // pictures of the pickers.
    GuidedInput(FrmplanControls& controls, FrameDocument& document, Dialogs& dialogs,
                DataLists& lists, ListReview& review, const ImageList& markers,
                const ImageList& types, GuidedHooks hooks);

    // Where the input stands.
    const GuidedState& state() const { return g_.state; }
    // Puts the input at `step` without opening a page (the review's tests
    // start from lists they filled themselves).
    void setStep(GuidedStep step) { g_.state.step = step; }

    // Every control of the guided panel in its state for the first page;
    // the field texts that the previous input left stay as they are.
    void guidesetup();
    void Cominput_Click(int index);
    void Comyes2_Click();
    void Comyes1_Click();
    void ICombo1_Click();
    void ICombo2_Click();

  private:
    void resetLists();
    void fillPictureCombos();

    GuidedContext g_;
    StepSequence steps_;
    RowEntry rows_;
};

}  // namespace korvel
