// Setting the main window up for the guided input: every control of the
// guided panel in its state for the first page; the field texts that the
// previous input left stay as they are.
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

#include "shell/frmain.h"
#include "ui/locked_field.h"
#include "ui/picture.h"

namespace korvel {

namespace {

// Removes the items of a number picker; the typed text stays.
void emptyList(QComboBox* combo) {
    const QString text = combo->currentText();
    combo->clear();
    combo->setEditText(text);
}

void resetLists(Frmain& w) {
    for (QTreeWidget* list : w.lvListView) {
        list->setVisible(false);
        list->clear();
        list->setColumnCount(0);
    }
    w.lvListView[0]->setVisible(true);
}

void fillPictureCombos(Frmain& w) {
    w.ICombo1->clear();
    w.ICombo2->clear();
    for (int i = 1; i <= 3; ++i) w.ICombo1->addItem(w.ImageList2->icon(i), QString());
    for (int i = 1; i <= 4; ++i) w.ICombo2->addItem(w.ImageList2->icon(i + 3), QString());
    // No type is picked until the user picks one.
    w.ICombo1->setCurrentIndex(-1);
    w.ICombo2->setCurrentIndex(-1);
}

}  // namespace

void Frmain::guidesetup() {
    resetAll(frame);
    baselayout();
    for (QPushButton* b : Comcleck) b->setEnabled(false);
    Comcleck[2]->setVisible(false);
    Cominput[0]->setVisible(true);
    Cominput[1]->setVisible(false);
    Commdf->setVisible(false);
    Picout->setVisible(false);
    for (std::size_t i = 0; i < P.size(); ++i) P[i]->setVisible(i == 0);
    for (Picture* marker : Imao) marker->clearPicture();
    resetLists(*this);
    Imao[0]->setPicture(ImageList1->path(1));
    for (int i = 1; i <= 3; ++i) unlockField(t2[i]);
    for (QComboBox* combo : {C3[0], C3[1], C5, C6, C7}) emptyList(combo);
    unlockField(T6[0]);
    unlockField(T7[0]);
    Comyes1->setVisible(true);
    Comyes2->setVisible(true);
    fillPictureCombos(*this);
    T1[2]->setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    Tsend->setPlainText(QString());
    Tsend1->setPlainText(QString());
    hasReport_ = false;
    L1->setText(QStringLiteral("数据输入"));
}

}  // namespace korvel
