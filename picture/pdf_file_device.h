// The device a PDF writer writes a file through: an AtomicFile
// (io/atomic_file.h), a temporary file beside the target renamed over
// it by commit(), so a failed write leaves no file and keeps an old one.
//
// It also mends the text map of every embedded font on its way through.
// The PDF writer maps each glyph back to the lowest code point that the
// face maps to it; the CJK faces give a radical the glyph of its
// ideograph (U+2FAF ⾯ and U+9762 面, U+2EDA ⻚ and U+9875 页), so text
// copied or searched would find ⾯ where 面 is printed. Each such radical
// becomes its ideograph, written in the same number of bytes, so no offset
// of the file moves.
#pragma once

#include <QIODevice>
#include <optional>
#include <string>

#include "io/atomic_file.h"

namespace korvel {

class PdfFileDevice : public QIODevice {
  public:
    // Throws FileError when the temporary file cannot be made.
    explicit PdfFileDevice(const std::string& path, OutputWait wait = OutputWait::Never);

    // Writes what is left and renames the file over the target. Throws
    // FileError when any write failed or the file cannot be saved.
    void commit();

    // While set, every byte written (as written to the file) is also
    // appended to `*copy`; null stops it.
    void copyInto(std::string* copy) { copy_ = copy; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

  private:
    void flushBuffer();

    AtomicFile file_;
    std::string buffer_;
    std::optional<std::string> error_;
    std::string* copy_ = nullptr;
};

// Replaces, in the ranges of the text map `cmap` (a ToUnicode CMap of
// four-digit hexadecimal numbers), every CJK radical code point with the
// ideograph it stands for; glyph numbers stay.
void mendRadicals(std::string& cmap);

}  // namespace korvel
