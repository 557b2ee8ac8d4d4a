// libFuzzer target: random bytes through the decoder, the raw data reader
// and the whole computation.
//
// A reading may fail only with FormatError, and a computation only through
// MAIN's error path; the live reading of the same text never fails inside
// and calls no text complete that the reader refuses, and a text that both modes of the reader
// read whole is the same model in both; an internal error or a failed allocation on
// either side, a crash or a sanitizer report is a finding. A text that was read must also be
// written, read and written again to the same text (checked when the input holds no double quote,
// since a heading containing a quote followed by a comma cannot survive the written form). The
// drawing tools' edits of the text are made or refused with a reason, and a text they may edit
// stays one they may edit.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "analysis/driver.h"
#include "io/codec.h"
#include "model/errors.h"
#include "model/frame.h"
#include "rawdata/drawn_edits.h"
#include "rawdata/live_reading.h"
#include "rawdata/raw_reader.h"
#include "rawdata/raw_writer.h"
#include "report/report.h"

namespace {

// A small cap keeps a large generated model from dominating the run.
constexpr std::size_t kReportCap = std::size_t{1} << 16;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

[[noreturn]] void finding(const char* what, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", what, reason.c_str());
    std::abort();
}

class FuzzHooks : public korvel::MainHooks {
  public:
    void reportError(const std::string& reason, const korvel::ErrorPlace&) override {
        if (startsWith(reason, "内部错误") || startsWith(reason, "内存不足")) {
            finding("computation", reason);
        }
    }
};

// The scratch folder lives in a temporary folder of its own.
void useTemporaryScratchFolder() {
    static const bool done = [] {
        // Memory-backed when possible: every run writes the scratch file.
        static char shm[] = "/dev/shm/korvel-fuzz-XXXXXX";
        static char tmp[] = "/tmp/korvel-fuzz-XXXXXX";
        const char* dir = ::mkdtemp(shm);
        if (dir == nullptr) dir = ::mkdtemp(tmp);
        if (dir == nullptr) std::abort();
        ::setenv("XDG_RUNTIME_DIR", dir, 1);
        static const std::string folder = dir;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return true;
    }();
    (void)done;
}

void checkRoundTrip(const korvel::Frame& f, const std::string& text) {
    if (text.find('"') != std::string::npos) return;
    const std::string written = korvel::rawDataText(f);
    korvel::Frame again;
    korvel::resetAll(again);
    try {
        korvel::giandata(again, written);
    } catch (const korvel::FormatError& e) {
        finding("written text does not read back", e.what());
    }
    if (korvel::rawDataText(again) != written)
        finding("written text changes on a second pass", written);
}

// One edit of each tool on `text`: refused, or made on a text that the
// tools may then edit again.
void checkDrawnEdits(const std::string& text) {
    using korvel::DrawnText;
    const DrawnText drawn(text);
    const auto attempt = [&](auto edit) {
        try {
            const std::string after = korvel::applyDrawnEdit(text, edit(drawn));
            const DrawnText again(after);
            if (!again.refusal().empty())
                finding("a drawn edit left a text the tools refuse", after);
        } catch (const korvel::DrawRefusal&) {
        }
    };
    const long lastNode = static_cast<long>(drawn.frame().nodeCount);
    attempt([](const DrawnText& d) { return d.addMember({1, 0, 0}, {0, 3, 4}, {}); });
    attempt([](const DrawnText& d) { return d.setSupport(1, korvel::SupportKind::Pinned); });
    attempt([](const DrawnText& d) { return d.setNodalLoad(2, {1, 2, 3}); });
    attempt([](const DrawnText& d) { return d.setMemberLoad(1, {4, -1, {}}); });
    attempt([&](const DrawnText& d) { return d.removeNode(lastNode); });
    attempt([](const DrawnText& d) { return d.removeElement(1); });
    attempt([](const DrawnText& d) { return d.removeRow({korvel::ItemKind::Constraint, 1}); });
    attempt([](const DrawnText& d) { return d.moveNode(1, 2.5, -1); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    useTemporaryScratchFolder();
    const std::string text =
        korvel::decodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    const korvel::LiveReading live = korvel::readLive(text);
    if (startsWith(live.message, "读入原始数据时出错") || startsWith(live.message, "内存不足")) {
        finding("live reading", live.message);
    }
    checkDrawnEdits(text);
    korvel::Frame f;
    korvel::resetAll(f);
    try {
        korvel::giandata(f, text);
    } catch (const korvel::FormatError& e) {
        if (startsWith(e.what(), "读入原始数据时出错") || startsWith(e.what(), "内存不足")) {
            finding("reader", e.what());
        }
        if (live.state == korvel::LiveState::Complete) finding("live reading complete", e.what());
        return 0;
    }
    if (live.state == korvel::LiveState::Complete &&
        korvel::rawDataText(live.frame) != korvel::rawDataText(f)) {
        finding("the strict and the lenient mode read different models", text);
    }
    checkRoundTrip(f, text);
    korvel::Report report(kReportCap);
    FuzzHooks hooks;
    korvel::MAIN(f, report, hooks);
    return 0;
}
