// The shell's menu commands: a new computation, the calculator, the about
// box. Leaving the program is in file_commands.cpp.
#include "shell/calculator.h"
#include "shell/frmabout.h"
#include "shell/frmain.h"
#include "shell/sheet_commands.h"
#include "ui/dialogs.h"

namespace korvel {

// Nothing is reset here: the model and the panes stay as they are until a
// mode is chosen again in the start window. Only the calculation sheet's
// menu items are disabled: they belong to the computation before the new start.
void Frmain::mnucomput_Click() {
    sheet_->reset();
    hide();
    if (startWindow_ != nullptr) startWindow_->show();
}

void Frmain::mnucalc_Click() {
    const QString program = Calculator::find();
    if (program.isEmpty()) {
        dialogs_.message(Calculator::notFoundMessage(), Calculator::title(), MsgIcon::Information,
                         MsgButtons::Ok);
    } else if (!Calculator::start(program)) {
        dialogs_.message(Calculator::cannotStartMessage(program), Calculator::title(),
                         MsgIcon::Information, MsgButtons::Ok);
    }
}

// The about box is created once and afterwards only shown and hidden.
void Frmain::mnuabout_Click() {
    if (!about_) {
        about_ = std::make_unique<Frmabout>();
        about_->Form_Load();
    }
    about_->show();
    about_->raise();
}

}  // namespace korvel
