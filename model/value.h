// A model input field: a number, or the text of a field that was not a
// number. Such a text is kept as read (so the raw data writer can give it
// back) and fails the first step of a computation that uses it.
#pragma once

#include <memory>
#include <string>

namespace korvel {

struct Value {
    double number = 0.0;

    Value() = default;
    Value(double n) : number(n) {}  // NOLINT(google-explicit-constructor): a number is a value
    // A field that held no number: its text, where it was read (e.g.
    // "第 7 行第 2 个字段") and the same place as data, line and field from 1.
    static Value fromText(std::string text, std::string where, long line = 0, long field = 0) {
        Value v;
        v.read_ = std::make_shared<const TextField>(
            TextField{std::move(text), std::move(where), line, field});
        return v;
    }

    bool isText() const { return read_ != nullptr; }
    // The field as read, and where; empty for a number.
    const std::string& text() const { return read_ ? read_->text : noText(); }
    const std::string& where() const { return read_ ? read_->where : noText(); }

    // The number; throws NotANumberError naming the field when it is a text.
    double num() const {
        if (read_) throwNotANumber();
        return number;
    }

  private:
    // Kept apart and shared: a table of a hundred thousand cells is numbers
    // nearly always, and a cell stays as small as a number and a pointer.
    struct TextField {
        std::string text, where;
        long line = 0, field = 0;
    };
    static const std::string& noText();
    [[noreturn]] void throwNotANumber() const;

    std::shared_ptr<const TextField> read_;
};

}  // namespace korvel
