// A model input field: a number, or the text of a field that was not a
// number. Such a text is kept as read (so the raw data writer can give it
// back) and fails the first step of a computation that uses it.
#pragma once

#include <string>

namespace korvel {

struct Value {
    double number = 0.0;
    bool isText = false;
    std::string text;   // the field as read, when isText
    std::string where;  // where it was read, e.g. "第 7 行第 2 个字段"
    long line = 0;      // the same place as data: line and field, from 1
    long field = 0;

    Value() = default;
    Value(double n) : number(n) {}  // NOLINT(google-explicit-constructor): a number is a value
    static Value fromText(std::string text, std::string where, long line = 0, long field = 0) {
        Value v;
        v.isText = true;
        v.text = std::move(text);
        v.where = std::move(where);
        v.line = line;
        v.field = field;
        return v;
    }

    // The number; throws NotANumberError naming the field when it is a text.
    double num() const {
        if (isText) throwNotANumber();
        return number;
    }

  private:
    [[noreturn]] void throwNotANumber() const;
};

}  // namespace korvel
