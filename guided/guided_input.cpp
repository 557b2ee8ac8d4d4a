/*
 * Drives the guided panel through one shared GuidedContext. Members are built in declaration
 * order: g_ first, then steps_ and rows_ over it. The step sequence and the row entry therefore
 * work on the same state, controls and document. guidesetup returns every control to its
 * first-page state and starts a new model in the document. The click handlers pass on to steps_ or
 * rows_, or record the picked type in the state.
 */
#include "guided/guided_input.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <utility>

#include "review/data_table.h"
#include "review/list_review.h"
#include "ui/chinese_locale.h"
#include "ui/controls.h"
#include "ui/frame_document.h"
#include "ui/locked_field.h"
#include "ui/picture.h"

namespace korvel {

namespace {

// Removes the items of a number picker; the typed text stays.
void emptyList(QComboBox* combo) {
    // The typed text is kept aside before clear() and put back afterwards, so only the items go.
    const QString text = combo->currentText();
    combo->clear();
    combo->setEditText(text);
}

}  // namespace

GuidedInput::GuidedInput(FrmplanControls& controls, FrameDocument& document, Dialogs& dialogs,
                         DataLists& lists, ListReview& review, const ImageList& markers,
                         const ImageList& types, GuidedHooks hooks)
    : g_{controls, document, {}, dialogs, lists, review, markers, types, std::move(hooks)},
      steps_(g_),
      rows_(g_) {}

void GuidedInput::resetLists() {
    for (QTreeWidget* list : g_.c.lvListView) {
        list->setVisible(false);
        list->clear();
        // Setting the column count to 0 leaves none of the previous table's columns behind.
        list->setColumnCount(0);
    }
    g_.c.lvListView[0]->setVisible(true);
}

void GuidedInput::fillPictureCombos() {
    QComboBox* supports = g_.c.ICombo1;
    QComboBox* loads = g_.c.ICombo2;
    supports->clear();
    loads->clear();
    // Supports take icons 1 to 3, and loads take icons 4 to 7 (i + 3 for i = 1 to 4).
    for (int i = 1; i <= 3; ++i) supports->addItem(g_.types.icon(i), QString());
    for (int i = 1; i <= 4; ++i) loads->addItem(g_.types.icon(i + 3), QString());
    // No type is picked until the user picks one.
    supports->setCurrentIndex(-1);
    loads->setCurrentIndex(-1);
}

void GuidedInput::guidesetup() {
    FrmplanControls& c = g_.c;
    // The state is reset first, so no step, table or picked type of the previous input survives.
    g_.state = GuidedState{};
    g_.review.reset();
    g_.hooks.baselayout();
    for (QPushButton* b : c.Comcleck) b->setEnabled(false);
    c.Comcleck[2]->setVisible(false);
    c.Cominput[0]->setVisible(true);
    c.Cominput[1]->setVisible(false);
    c.Commdf->setVisible(false);
    g_.hooks.showPanes(false);
    for (std::size_t i = 0; i < c.P.size(); ++i) c.P[i]->setVisible(i == 0);
    for (Picture* marker : c.Imao) marker->clearPicture();
    resetLists();
    c.Imao[0]->setPicture(g_.markers.path(1));
    // Only t2[1] to t2[3] are unlocked; t2[0] is left as it is.
    for (int i = 1; i <= 3; ++i) unlockField(c.t2[static_cast<std::size_t>(i)]);
    for (QComboBox* combo : {c.C3[0], c.C3[1], c.C5, c.C6, c.C7}) emptyList(combo);
    unlockField(c.T6[0]);
    unlockField(c.T7[0]);
    c.Comyes1->setVisible(true);
    c.Comyes2->setVisible(true);
    fillPictureCombos();
    // Today's date, in the Chinese locale's short format, becomes heading 2 of the document.
    g_.document.editHeading(
        2, chineseLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString());
    g_.hooks.clearPanes();
    g_.document.startModel(FrameDocument::Source::GuidedRows);
}

void GuidedInput::Cominput_Click(int index) {
    // Index 0 advances the step and index 1 enters a row; any other index does nothing.
    if (index == 0) {
        steps_.next();
    } else if (index == 1) {
        rows_.enterRow();
    }
}

void GuidedInput::Comyes2_Click() {
    // Both load-count buttons share confirmCount and differ only in the table, the field, the
    // button and the name shown in messages.
    rows_.confirmCount(descriptor(DataTable::NodalLoads), g_.c.T6[0], g_.c.Comyes2,
                       QStringLiteral("结点载荷数"));
}

void GuidedInput::Comyes1_Click() {
    rows_.confirmCount(descriptor(DataTable::MemberLoads), g_.c.T7[0], g_.c.Comyes1,
                       QStringLiteral("非结点载荷数"));
}

// currentIndex is -1 while nothing is picked, which gives 0, the state's "none" value. Picking the
// first item gives 1.
void GuidedInput::ICombo1_Click() { g_.state.supportType = g_.c.ICombo1->currentIndex() + 1; }

void GuidedInput::ICombo2_Click() { g_.state.loadType = g_.c.ICombo2->currentIndex() + 1; }

}  // namespace korvel
