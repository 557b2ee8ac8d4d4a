/*
 * Implements ReportFile: each line is encoded to GBK with CR LF into a block, and a full block
 * goes to the AtomicFile. A file error is stored and the AtomicFile dropped, so later lines are
 * only counted. commit() writes the rest, then throws the stored error or saves the file.
 */
#include "io/report_file.h"

#include <utility>

#include "model/errors.h"

namespace korvel {

ReportFile::ReportFile(std::string path, OutputWait wait) : path_(std::move(path)) {
    try {
        file_ = std::make_unique<AtomicFile>(path_, wait);
    } catch (const FileError& e) {
        error_ = e.what();
    }
    // A block may pass kBlockBytes by one line before flush() empties it.
    block_.reserve(kBlockBytes + 4096);
}

void ReportFile::display(std::string_view line) {
    if (discarded_) return;
    ++lines_;
    if (!file_) return;  // the error waits for commit()
    gbk_.append(line, block_);
    block_.append("\r\n", 2);
    if (block_.size() >= kBlockBytes) flush();
}

void ReportFile::flush() {
    if (!file_) return;
    try {
        file_->write(block_);
    } catch (const FileError& e) {
        error_ = e.what();
        file_.reset();  // AtomicFile removed its temporary file
    }
    block_.clear();
}

void ReportFile::discard() {
    file_.reset();
    discarded_ = true;
    std::string().swap(block_);
    lines_ = 0;
}

void ReportFile::commit() {
    if (discarded_) return;
    flush();
    if (!error_.empty()) throw FileError(error_);
    if (!file_) return;  // committed already
    // Moving out file_ makes a second commit() return early.
    const std::unique_ptr<AtomicFile> file = std::move(file_);
    file->commit();
}

}  // namespace korvel
