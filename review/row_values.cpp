#include "review/row_values.h"

#include <cstdint>
#include <string>

#include "model/lenient_number.h"
#include "model/numeric.h"
#include "ui/frame_document.h"

namespace korvel {

namespace {

double valueOf(const QString& text) { return lenientNumber(text.toStdString()); }

}  // namespace

RowWriter titleValues(const QStringList&, int) {
    return [](EditedFrame&) {};
}

RowWriter controlValues(const QStringList& texts, int) {
    const double modulus = valueOf(texts[0]);
    const double elements = valueOf(texts[1]);
    const double nodes = valueOf(texts[2]);
    const double constraints = valueOf(texts[3]);
    const double loadCases = valueOf(texts[4]);
    return [=](EditedFrame& f) {
        f.modulusE = modulus;
        f.elementCount = elements;
        f.nodeCount = nodes;
        f.constraintCount = constraints;
        f.loadCaseCount = loadCases;
    };
}

RowWriter memberValues(const QStringList& texts, int k) {
    const double start = valueOf(texts[0]);
    const std::int16_t end = toInt16(valueOf(texts[1]), "单元 " + std::to_string(k) + " 的末端号");
    const double area = valueOf(texts[2]);
    const double inertia = valueOf(texts[3]);
    return [=](EditedFrame& f) {
        f.elemStartNode[k] = start;
        f.elemEndNode[k] = end;
        f.elemArea[k] = area;
        f.elemInertia[k] = inertia;
    };
}

RowWriter nodeValues(const QStringList& texts, int k) {
    const double x = valueOf(texts[1]);
    const double y = valueOf(texts[2]);
    return [=](EditedFrame& f) {
        f.nodeX[k] = x;
        f.nodeY[k] = y;
    };
}

RowWriter supportValues(const QStringList& texts, int k) {
    const std::string nodeText = texts[0].toStdString();
    const double code = valueOf(texts[0] + texts[1]);
    const double disp = valueOf(texts[2]);
    return [=](EditedFrame& f) {
        f.supportNodeText[k] = nodeText;
        f.supportCode[k] = code;
        f.supportDisp[k] = disp;
    };
}

RowWriter nodalLoadValues(const QStringList& texts, int k) {
    const double node = valueOf(texts[0]);
    const double px = valueOf(texts[1]);
    const double py = valueOf(texts[2]);
    const double pm = valueOf(texts[3]);
    return [=](EditedFrame& f) {
        f.nodalLoadNode[k] = node;
        f.nodalLoadPX[k] = px;
        f.nodalLoadPY[k] = py;
        f.nodalLoadPM[k] = pm;
    };
}

RowWriter memberLoadValues(const QStringList& texts, int k) {
    const double element = valueOf(texts[0]);
    const int type = texts[1].toInt();
    const double value = valueOf(texts[2]);
    const double dist = valueOf(texts[3]);
    return [=](EditedFrame& f) {
        f.memberLoadElem[k] = element;
        f.memberLoadType[k] = type;
        f.memberLoadValue[k] = value;
        f.memberLoadDist[k] = dist;
    };
}

}  // namespace korvel
