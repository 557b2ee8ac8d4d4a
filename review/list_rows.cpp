#include "review/list_rows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <cstdint>
#include <string>
#include <utility>

#include "model/lenient_number.h"
#include "model/numeric.h"
#include "report/numtext.h"
#include "shell/frmain.h"
#include "ui/picture.h"

namespace korvel {

namespace {

double valueOf(const QString& text) { return lenientNumber(text.toStdString()); }

// Row k of lists 2..6: at position k, key "item" + k, text k as a report
// number (" 12").
ListRow tableRow(int list, int k, QStringList subItems, std::function<void(Frame&)> store) {
    ListRow row;
    row.list = list;
    row.position = k;
    row.key = QStringLiteral("item%1").arg(k);
    row.text = QString::fromStdString(numText(k));
    row.subItems = std::move(subItems);
    row.store = std::move(store);
    return row;
}

ListRow singleRow(int list, QStringList subItems, std::function<void(Frame&)> store) {
    ListRow row;
    row.list = list;
    row.position = 1;
    row.key = QStringLiteral("PAGE%1").arg(list + 1);
    row.subItems = std::move(subItems);
    row.store = std::move(store);
    return row;
}

// The three heading texts stay in their boxes; no model value is written.
ListRow titleRow(const Frmain& w) {
    return singleRow(0, {w.T1[0]->text(), w.T1[1]->text(), w.T1[2]->text()}, [](Frame&) {});
}

ListRow controlRow(const Frmain& w) {
    QStringList texts;
    for (const QLineEdit* field : w.t2) texts << field->text();
    const double modulus = valueOf(texts[0]);
    const double elements = valueOf(texts[1]);
    const double nodes = valueOf(texts[2]);
    const double constraints = valueOf(texts[3]);
    const double loadCases = valueOf(texts[4]);
    return singleRow(1, texts, [=](Frame& f) {
        f.modulusE = modulus;
        f.elementCount = elements;
        f.nodeCount = nodes;
        f.constraintCount = constraints;
        f.loadCaseCount = loadCases;
    });
}

std::optional<ListRow> memberRow(const Frmain& w, int k) {
    const Frame& m = w.frame;
    if (!holdsRow(k, m.elemStartNode, m.elemEndNode, m.elemArea, m.elemInertia))
        return std::nullopt;
    const QStringList texts = {w.C3[0]->currentText(), w.C3[1]->currentText(), w.T3[0]->text(),
                               w.T3[1]->text()};
    const double start = valueOf(texts[0]);
    const std::int16_t end = toInt16(valueOf(texts[1]), "单元 " + std::to_string(k) + " 的末端号");
    const double area = valueOf(texts[2]);
    const double inertia = valueOf(texts[3]);
    return tableRow(2, k, texts, [=](Frame& f) {
        f.elemStartNode[k] = start;
        f.elemEndNode[k] = end;
        f.elemArea[k] = area;
        f.elemInertia[k] = inertia;
    });
}

std::optional<ListRow> nodeRow(const Frmain& w, int k) {
    const Frame& m = w.frame;
    if (!holdsRow(k, m.nodeX, m.nodeY)) return std::nullopt;
    const QString x = w.T4[0]->text();
    const QString y = w.T4[1]->text();
    const double xValue = valueOf(x);
    const double yValue = valueOf(y);
    return tableRow(3, k, {QString::number(k), x, y}, [=](Frame& f) {
        f.nodeX[k] = xValue;
        f.nodeY[k] = yValue;
    });
}

// The support code is the node text with the type's digit appended, read
// as one number: node "3" with type 2 is 32, node "3 " with type 2 too.
std::optional<ListRow> supportRow(const Frmain& w, int k) {
    const Frame& m = w.frame;
    if (!holdsRow(k, m.supportCode, m.supportDisp, m.supportNodeText)) return std::nullopt;
    if (w.ICombo1->currentIndex() < 0) return std::nullopt;
    const QString node = w.C5->currentText();
    const QString type = QString::number(w.ICombo1->currentIndex() + 1);
    const QString disp = w.T5->text();
    const std::string nodeText = node.toStdString();
    const double code = valueOf(node + type);
    const double dispValue = valueOf(disp);
    return tableRow(4, k, {node, type, disp}, [=](Frame& f) {
        f.supportNodeText[k] = nodeText;
        f.supportCode[k] = code;
        f.supportDisp[k] = dispValue;
    });
}

std::optional<ListRow> nodalLoadRow(const Frmain& w, int k) {
    const Frame& m = w.frame;
    if (!holdsRow(k, m.nodalLoadNode, m.nodalLoadPX, m.nodalLoadPY, m.nodalLoadPM)) {
        return std::nullopt;
    }
    const QStringList texts = {w.C6->currentText(), w.T6[1]->text(), w.T6[2]->text(),
                               w.T6[3]->text()};
    const double node = valueOf(texts[0]);
    const double px = valueOf(texts[1]);
    const double py = valueOf(texts[2]);
    const double pm = valueOf(texts[3]);
    return tableRow(5, k, texts, [=](Frame& f) {
        f.nodalLoadNode[k] = node;
        f.nodalLoadPX[k] = px;
        f.nodalLoadPY[k] = py;
        f.nodalLoadPM[k] = pm;
    });
}

std::optional<ListRow> memberLoadRow(const Frmain& w, int k) {
    const Frame& m = w.frame;
    if (!holdsRow(k, m.memberLoadElem, m.memberLoadType, m.memberLoadValue, m.memberLoadDist)) {
        return std::nullopt;
    }
    if (w.ICombo2->currentIndex() < 0) return std::nullopt;
    const int type = w.ICombo2->currentIndex() + 1;
    const QStringList texts = {w.C7->currentText(), QString::number(type), w.T7[1]->text(),
                               w.T7[2]->text()};
    const double element = valueOf(texts[0]);
    const double value = valueOf(texts[2]);
    const double dist = valueOf(texts[3]);
    return tableRow(6, k, texts, [=](Frame& f) {
        f.memberLoadElem[k] = element;
        f.memberLoadType[k] = type;
        f.memberLoadValue[k] = value;
        f.memberLoadDist[k] = dist;
    });
}

}  // namespace

std::optional<ListRow> rowFromPanel(const Frmain& w, int list, int k) {
    switch (list) {
        case 0:
            return titleRow(w);
        case 1:
            return controlRow(w);
        case 2:
            return memberRow(w, k);
        case 3:
            return nodeRow(w, k);
        case 4:
            return supportRow(w, k);
        case 5:
            return nodalLoadRow(w, k);
        case 6:
            return memberLoadRow(w, k);
        default:
            return std::nullopt;
    }
}

bool positionFree(const Frmain& w, const ListRow& row) {
    return row.position >= 1 && row.position <= w.lvListView[row.list]->topLevelItemCount() + 1;
}

void placeRow(Frmain& w, const ListRow& row) {
    auto* item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, row.key);
    item->setText(0, row.text);
    item->setIcon(0, w.ImageList1->icon(1));
    for (int i = 0; i < row.subItems.size(); ++i) item->setText(i + 1, row.subItems[i]);
    w.lvListView[row.list]->insertTopLevelItem(row.position - 1, item);
    row.store(w.frame);
}

bool storeListRow(Frmain& w, int list, int k) {
    const std::optional<ListRow> row = rowFromPanel(w, list, k);
    if (!row || !positionFree(w, *row)) return false;
    placeRow(w, *row);
    return true;
}

}  // namespace korvel
