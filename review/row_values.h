// What each table's row writes into the model. A conversion reads every
// number of the row first and returns the writing, so a text that cannot
// be stored throws before the list or the model changes.
#pragma once

#include <QStringList>
#include <functional>

namespace korvel {

class FrameDocument;

using RowWriter = std::function<void(FrameDocument&)>;

// The three heading texts, as the title row stores them.
RowWriter titleValues(const QStringList& texts, int k);
RowWriter controlValues(const QStringList& texts, int k);
// Throws OverflowError when the end node does not fit 16 bits.
RowWriter memberValues(const QStringList& texts, int k);
RowWriter nodeValues(const QStringList& texts, int k);
// The support code is the node text with the type's digit appended, read
// as one number: node "3" with type 2 is 32, node "3 " with type 2 too.
RowWriter supportValues(const QStringList& texts, int k);
RowWriter nodalLoadValues(const QStringList& texts, int k);
RowWriter memberLoadValues(const QStringList& texts, int k);

}  // namespace korvel
