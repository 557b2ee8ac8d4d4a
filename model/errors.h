// Typed errors of the computation and of the raw data reader.
// what() is a short Chinese reason that says where the error arose; the
// fixed messages shown to the user live with the code that catches them.
// place() carries the same position as data, so a window can lead the user
// to the faulty line without reading the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace korvel {

// Where an error arose. Every member is 0 when it does not apply.
struct ErrorPlace {
    long line = 0;        // line of the raw data text, from 1
    long field = 0;       // field within that line, from 1
    long node = 0;        // node number
    long element = 0;     // element number
    long constraint = 0;  // constraint row
    long nodalLoad = 0;   // nodal-load row
    long memberLoad = 0;  // member-load row

    static ErrorPlace atField(long line, long field) { return {.line = line, .field = field}; }
    static ErrorPlace atNode(long node) { return {.node = node}; }
    static ErrorPlace atElement(long element) { return {.element = element}; }
    static ErrorPlace atConstraint(long row) { return {.constraint = row}; }
    static ErrorPlace atNodalLoad(long row) { return {.nodalLoad = row}; }
    static ErrorPlace atMemberLoad(long row) { return {.memberLoad = row}; }
    bool operator==(const ErrorPlace&) const = default;
};

// Base of every error this program raises on purpose.
class KorvelError : public std::runtime_error {
  public:
    explicit KorvelError(const std::string& reason, const ErrorPlace& place = {})
        : std::runtime_error(reason), place_(place) {}
    const ErrorPlace& place() const { return place_; }
    // Gives an error raised without a place of its own the place of the
    // step it arose in (the element or the row being worked on).
    void placeIfUnknown(const ErrorPlace& place) {
        if (place_ == ErrorPlace{}) place_ = place;
    }

  private:
    ErrorPlace place_;
};

// Errors of the analysis (caught by MAIN's trap: "数据有误，请你检查！").
class ComputationError : public KorvelError {
    using KorvelError::KorvelError;
};
class IndexError : public ComputationError {  // subscript outside an array
    using ComputationError::ComputationError;
};
class OverflowError : public ComputationError {  // 16-bit overflow or a double result out of range
    using ComputationError::ComputationError;
};
class DivisionByZeroError : public ComputationError {
    using ComputationError::ComputationError;
};
class NotANumberError : public ComputationError {  // a field that was kept as text, or a NaN
    using ComputationError::ComputationError;
};
class MechanismError : public ComputationError {  // the frame is not held: singular stiffness
    using ComputationError::ComputationError;
};
class ReportTooLargeError : public ComputationError {
    using ComputationError::ComputationError;
};
class FileError : public ComputationError {  // the scratch file or an output file failed
    using ComputationError::ComputationError;
};

// The raw data text cannot be read ("数据格式有误，请你检查！").
class FormatError : public KorvelError {
    using KorvelError::KorvelError;
};

// Runs `step`; an error it raises without a place is placed at `place`.
template <class Step>
void placed(const ErrorPlace& place, Step&& step) {
    try {
        step();
    } catch (KorvelError& e) {
        e.placeIfUnknown(place);
        throw;
    }
}

}  // namespace korvel
