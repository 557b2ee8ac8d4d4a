// 1-based arrays with a spare slot 0, as the analysis uses them.
// Every subscript is checked: an index outside the allocation throws
// IndexError and never reads past memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/errors.h"

namespace korvel {

[[noreturn]] void throwSubscript(const char* label, long index, long upper);
[[noreturn]] void throwSubscript2(const char* label, long row, long col, long rows, long cols);

// Slots 0..upper(). A fresh array has the single slot 0.
template <class T>
class Array1 {
  public:
    // `label` is the Chinese name used in the reason of a subscript error.
    explicit Array1(const char* label = "数组") : label_(label), data_(1) {}

    // Discards the contents and allocates slots 0..n, all value-initialised.
    // A negative n leaves only slot 0 (an empty array for the analysis).
    void allocate(long n) { data_.assign(static_cast<std::size_t>(n < 0 ? 1 : n + 1), T{}); }
    void reset() { allocate(0); }

    long upper() const { return static_cast<long>(data_.size()) - 1; }

    T& operator[](long i) {
        if (i < 0 || i > upper()) throwSubscript(label_, i, upper());
        return data_[static_cast<std::size_t>(i)];
    }
    const T& operator[](long i) const {
        if (i < 0 || i > upper()) throwSubscript(label_, i, upper());
        return data_[static_cast<std::size_t>(i)];
    }

    // Unchecked access for inner loops whose bounds were checked once.
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    const char* label() const { return label_; }

  private:
    const char* label_;
    std::vector<T> data_;
};

// Slots (0..rows, 0..cols), indexed (row, col); column e is contiguous.
template <class T>
class Array2 {
  public:
    explicit Array2(const char* label = "数组") : label_(label), data_(1) {}

    void allocate(long rows, long cols) {
        rows_ = rows < 0 ? 0 : rows;
        cols_ = cols < 0 ? 0 : cols;
        data_.assign(static_cast<std::size_t>((rows_ + 1) * (cols_ + 1)), T{});
    }
    void reset() { allocate(0, 0); }

    long rows() const { return rows_; }
    long cols() const { return cols_; }

    T& operator()(long r, long c) {
        check(r, c);
        return data_[static_cast<std::size_t>(c * (rows_ + 1) + r)];
    }
    const T& operator()(long r, long c) const {
        check(r, c);
        return data_[static_cast<std::size_t>(c * (rows_ + 1) + r)];
    }

  private:
    void check(long r, long c) const {
        if (r < 0 || r > rows_ || c < 0 || c > cols_) throwSubscript2(label_, r, c, rows_, cols_);
    }
    const char* label_;
    long rows_ = 0;
    long cols_ = 0;
    std::vector<T> data_;
};

}  // namespace korvel
