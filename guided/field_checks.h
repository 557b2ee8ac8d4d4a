// The checks of the guided input's counts and required fields, and the
// message boxes that refuse what they find. Each check returns the reason
// shown to the user, or an empty text.
#pragma once

#include <QString>
#include <vector>

#include "rawdata/count_limits.h"

class QWidget;

namespace korvel {

class Dialogs;

// Why `text`, the count of the table `kind` called `name`, is not a whole
// number within its limit; empty when it is. Blanks are ignored; nothing
// else may follow. The limit and the reason are those of the raw data text
// (countLimit, rawdata/count_limits.h), so that both roads into the model
// refuse the same counts alike.
QString countRefusal(const QString& name, const QString& text, ItemKind kind);

// "本栏数据关系数组分配,是否继续？" under "请仔细核对:"; true for Yes.
bool allocationConfirmed(Dialogs& dialogs);
// The fields among `required` left empty and the type `picker` when
// nothing is picked in it, named by their labels: "请填写：面积、惯性矩",
// "请选择：支承条件", both joined by "；". Empty when nothing is missing.
QString missingFields(const std::vector<const QWidget*>& required, const QWidget* picker = nullptr,
                      bool picked = true);

// "发现未知参数，请检查您的输入！" under `title`, with the missing fields
// on a second line.
void unknownParameter(Dialogs& dialogs, const QString& title, const QString& missing);
// A refusal's reason under `title`.
void refuse(Dialogs& dialogs, const QString& title, const QString& reason);

}  // namespace korvel
