// Typed errors of the computation and of the raw data reader.
// what() is a short Chinese reason that says where the error arose; the
// fixed messages shown to the user live with the code that catches them.
#pragma once

#include <stdexcept>
#include <string>

namespace korvel {

// Base of every error this program raises on purpose.
class KorvelError : public std::runtime_error {
  public:
    explicit KorvelError(const std::string& reason) : std::runtime_error(reason) {}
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

}  // namespace korvel
