// The seven input pages P(0)..P(6): each a picture (heading and sketch)
// with a label beside each field. Positions in twips inside the page.
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/frmplan_build.h"
#include "ui/control_names.h"
#include "ui/locked_field.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace korvel {

namespace {

const QColor kLabvsColor(255, 0, 0);
// The fields stand in the left part of each page picture (up to 2940
// twips); the sketch fills the right part.
constexpr int kLabelLeft = 150;
constexpr int kLabelWidth = 1320;
constexpr int kFieldLeft = 1470;
constexpr int kFieldWidth = 1410;
constexpr int kRowHeight = 330;
constexpr int kFirstRow = 660;
constexpr int kRowPitch = 450;
constexpr int kPictureComboHeight = 810;

int rowTop(int row) { return kFirstRow + row * kRowPitch; }

// A field is named by the label beside it, without its colon: a refusal
// of the guided input names the field by it.
void nameField(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    QString name = label->text();
    while (name.endsWith(QStringLiteral("：")) || name.endsWith(QLatin1Char(':'))) name.chop(1);
    field->setAccessibleName(name);
}

QLabel* label(QWidget* page, const QString& text, int top, int left = kLabelLeft,
              int width = kLabelWidth) {
    auto* l = new QLabel(text, page);
    Twips::setGeometry(l, left, top, width, kRowHeight);
    return l;
}

QLineEdit* field(QWidget* page, const QString& name, const QString& text, int top,
                 int left = kFieldLeft, int width = kFieldWidth) {
    auto* f = new QLineEdit(text, page);
    f->setObjectName(name);
    Twips::setGeometry(f, left, top, width, kRowHeight);
    return f;
}

// A combo box the user may type into, with an empty list at the start.
QComboBox* numberCombo(QWidget* page, const QString& name, const QString& text, int top) {
    auto* c = new QComboBox(page);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(text);
    Twips::setGeometry(c, kFieldLeft, top, kFieldWidth, kRowHeight);
    return c;
}

// The closed combo shows the picked picture small; its list shows the
// pictures at the same size to choose from; the pictures' own size keeps
// their marks ("VS1", "水平集中力") legible.
QComboBox* pictureCombo(QWidget* page, const QString& name, int left, int top, int width,
                        QSize picture) {
    auto* c = new QComboBox(page);
    c->setObjectName(name);
    c->setIconSize(picture);
    c->view()->setIconSize(picture);
    c->view()->setMinimumWidth(picture.width() + 24);
    Twips::setGeometry(c, left, top, width, kPictureComboHeight);
    return c;
}

// A field with its label on its left, named by the label.
QLineEdit* labelledField(QWidget* page, const QString& caption, const QString& name,
                         const QString& text, int top, int left = kFieldLeft,
                         int width = kFieldWidth) {
    QLabel* l = label(page, caption, top);
    QLineEdit* f = field(page, name, text, top, left, width);
    nameField(l, f);
    return f;
}

QComboBox* labelledNumberCombo(QWidget* page, const QString& caption, const QString& name,
                               const QString& text, int top) {
    QLabel* l = label(page, caption, top);
    QComboBox* c = numberCombo(page, name, text, top);
    nameField(l, c);
    return c;
}

// The first row of a load page: the count of its rows and its own "确定".
void countRow(QWidget* page, const QString& caption, const QString& fieldName,
              const QString& buttonName, QLineEdit*& countField, QPushButton*& button) {
    countField = labelledField(page, caption, fieldName, QString(), rowTop(0), kFieldLeft, 660);
    button = new QPushButton(QStringLiteral("确定"), page);
    button->setObjectName(buttonName);
    Twips::setGeometry(button, kFieldLeft + 720, rowTop(0) - 15, 690, 360);
}

Picture* page(FrmplanControls& c, int i) {
    auto* p = new Picture(c.F1, QStringLiteral(":/page_%1.svg").arg(i));
    p->setObjectName(arrayName("P", i));
    Twips::setGeometry(p, 120, 240, 4815, 4095);
    p->setVisible(i == 0);
    c.P[i] = p;
    return p;
}

void titlePage(FrmplanControls& c) {
    Picture* p = page(c, 0);
    const QString labels[3] = {QStringLiteral("题名："), QStringLiteral("编号："),
                               QStringLiteral("时间：")};
    const QString texts[3] = {QStringLiteral("平面刚结构1"), QStringLiteral("VS-100"), QString()};
    for (int i = 0; i < 3; ++i) {
        QLabel* l = label(p, labels[i], rowTop(i), kLabelLeft, 720);
        c.T1[i] = field(p, arrayName("T1", i), texts[i], rowTop(i), 870, 2100);
        nameField(l, c.T1[i]);
    }
}

void controlPage(FrmplanControls& c) {
    Picture* p = page(c, 1);
    const QString labels[5] = {QStringLiteral("弹模E："), QStringLiteral("单元总数："),
                               QStringLiteral("结点总数："), QStringLiteral("约束条件总数："),
                               QStringLiteral("工况数：")};
    const QString texts[5] = {QStringLiteral("2.1e8"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("3"), QStringLiteral("1")};
    for (int i = 0; i < 5; ++i) {
        c.t2[i] = labelledField(p, labels[i], arrayName("t2", i), texts[i], rowTop(i));
    }
    // The number of load cases is fixed in this mode.
    lockField(c.t2[4]);
}

void memberPage(FrmplanControls& c) {
    Picture* p = page(c, 2);
    c.C3[0] = labelledNumberCombo(p, QStringLiteral("始端号："), arrayName("C3", 0),
                                  QStringLiteral("1"), rowTop(0));
    c.C3[1] = labelledNumberCombo(p, QStringLiteral("末端号："), arrayName("C3", 1),
                                  QStringLiteral("2"), rowTop(1));
    c.T3[0] = labelledField(p, QStringLiteral("面积："), arrayName("T3", 0),
                            QStringLiteral("102e-4"), rowTop(2));
    c.T3[1] = labelledField(p, QStringLiteral("惯性矩："), arrayName("T3", 1),
                            QStringLiteral("32240e-8"), rowTop(3));
}

// The sketch of this page starts further left (at 2400 twips).
void nodePage(FrmplanControls& c) {
    Picture* p = page(c, 3);
    QLabel* x = label(p, QStringLiteral("X坐标："), rowTop(0), kLabelLeft, 900);
    c.T4[0] = field(p, arrayName("T4", 0), QStringLiteral("0"), rowTop(0), 1050, 1260);
    nameField(x, c.T4[0]);
    QLabel* y = label(p, QStringLiteral("Y坐标："), rowTop(1), kLabelLeft, 900);
    c.T4[1] = field(p, arrayName("T4", 1), QStringLiteral("0"), rowTop(1), 1050, 1260);
    nameField(y, c.T4[1]);
}

void supportPage(FrmplanControls& c) {
    Picture* p = page(c, 4);
    c.C5 = labelledNumberCombo(p, QStringLiteral("结点号："), QStringLiteral("C5"),
                               QStringLiteral("1"), rowTop(0));
    QLabel* type = label(p, QStringLiteral("支承条件"), rowTop(1) + 105);
    c.ICombo1 =
        pictureCombo(p, QStringLiteral("ICombo1"), kFieldLeft, rowTop(1), kFieldWidth, {64, 48});
    nameField(type, c.ICombo1);
    const int dispRow = rowTop(1) + kPictureComboHeight + 120;
    c.T5 = labelledField(p, QStringLiteral("支座位移量"), QStringLiteral("T5"), QStringLiteral("0"),
                         dispRow, kFieldLeft, 900);
    c.Labvs = new QLabel(QStringLiteral("VS2："), p);
    c.Labvs->setObjectName(QStringLiteral("Labvs"));
    QPalette red = c.Labvs->palette();
    red.setColor(QPalette::WindowText, kLabvsColor);
    c.Labvs->setPalette(red);
    Twips::setGeometry(c.Labvs, kFieldLeft + 960, dispRow, 600, kRowHeight);
}

void nodalLoadPage(FrmplanControls& c) {
    Picture* p = page(c, 5);
    countRow(p, QStringLiteral("结点载荷数："), arrayName("T6", 0), QStringLiteral("Comyes2"),
             c.T6[0], c.Comyes2);
    c.C6 = labelledNumberCombo(p, QStringLiteral("受载结点号："), QStringLiteral("C6"),
                               QStringLiteral("1"), rowTop(1));
    // PX, PY and M each under its cell of the sign sketch (cells centred at
    // 900, 2400 and 3900 twips).
    // The sketch names the three fields.
    const QString texts[3] = {QStringLiteral("0"), QStringLiteral("-20"), QStringLiteral("0")};
    const QString names[3] = {QStringLiteral("PX"), QStringLiteral("PY"), QStringLiteral("M")};
    for (int i = 1; i <= 3; ++i) {
        c.T6[i] = field(p, arrayName("T6", i), texts[i - 1], 3090, 375 + (i - 1) * 1500, 1050);
        c.T6[i]->setAccessibleName(names[i - 1]);
    }
}

void memberLoadPage(FrmplanControls& c) {
    Picture* p = page(c, 6);
    countRow(p, QStringLiteral("非结点载荷数："), arrayName("T7", 0), QStringLiteral("Comyes1"),
             c.T7[0], c.Comyes1);
    c.C7 = labelledNumberCombo(p, QStringLiteral("受载单元号："), QStringLiteral("C7"),
                               QStringLiteral("1"), rowTop(1));
    // The load pictures carry their names, so the picker spans the label
    // and field columns under its own label.
    QLabel* typeLabel = label(p, QStringLiteral("受载类型"), rowTop(2));
    const int pickerRow = rowTop(2) + kRowHeight + 30;
    c.ICombo2 = pictureCombo(p, QStringLiteral("ICombo2"), kLabelLeft, pickerRow,
                             kFieldLeft + kFieldWidth - kLabelLeft, {128, 48});
    nameField(typeLabel, c.ICombo2);
    const int valueRow = pickerRow + kPictureComboHeight + 120;
    c.T7[1] = labelledField(p, QStringLiteral("荷载大小："), arrayName("T7", 1),
                            QStringLiteral("-40"), valueRow);
    c.T7[2] = labelledField(p, QStringLiteral("荷载至始端距离"), arrayName("T7", 2),
                            QStringLiteral("2"), valueRow + kRowPitch);
}

}  // namespace

void buildPages(FrmplanControls& c) {
    titlePage(c);
    controlPage(c);
    memberPage(c);
    nodePage(c);
    supportPage(c);
    nodalLoadPage(c);
    memberLoadPage(c);
}

}  // namespace korvel
