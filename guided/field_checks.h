// The checks that keep a wrong value out of the model: counts that the
// following pages cannot work with, and row fields that the model cannot
// hold. Each returns the reason shown to the user, or an empty text.
#pragma once

#include <QString>
#include <initializer_list>

class QWidget;

namespace korvel {

// The largest count of rows: a row's position in its list is a 16-bit value.
inline constexpr int kMaxRows = 32767;
// The largest node count: node n owns degree of freedom 3n, and the
// degrees of freedom are numbered in 16 bits.
inline constexpr int kMaxNodes = 10922;

// Why `text`, the count called `name`, is not a whole number from `least`
// to `most`; empty when it is. Blanks are ignored; nothing else may follow.
QString countRefusal(const QString& name, const QString& text, int least, int most);

// Why the number `text` of the field called `name` cannot be stored (it is
// too large for a double); empty when it can.
QString numberRefusal(const QString& name, const QString& text);

// Why the end node `text` cannot be stored in 16 bits; empty when it can.
QString endNodeRefusal(const QString& text);

class Frmain;

// "本栏数据关系数组分配,是否继续？" under "请仔细核对:"; true for Yes.
bool allocationConfirmed(Frmain& w);
// The fields among `required` left empty and the type `picker` when
// nothing is picked in it, named by their labels: "请填写：面积、惯性矩",
// "请选择：支承条件", both joined by "；". Empty when nothing is missing.
QString missingFields(std::initializer_list<const QWidget*> required,
                      const QWidget* picker = nullptr, bool picked = true);

// "发现未知参数，请检查您的输入！" under the caption of F1, with the
// missing fields on a second line.
void unknownParameter(Frmain& w, const QString& missing);
// A refusal's reason under the caption of F1.
void refuse(Frmain& w, const QString& reason);

}  // namespace korvel
