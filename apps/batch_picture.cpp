// The picture module of korvel-batch: Qt on the offscreen platform.
#include "apps/batch_picture.h"

#include <malloc.h>
#include <stdlib.h>

#include <QDateTime>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

#include "picture/calc_sheet.h"
#include "picture/picture_file.h"
#include "report/report.h"

namespace korvel {

namespace {

// The batch tool reports its own errors; Qt's notes about the session
// (for example a missing XDG_RUNTIME_DIR) would only clutter stderr.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "korvel-batch: %s\n", text.toLocal8Bit().constData());
}

// Files only: the offscreen platform needs no display. Returns the
// application made for the file, or null when one runs already.
std::unique_ptr<QGuiApplication> startGui(const char* program) {
    if (QGuiApplication::instance()) return nullptr;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(quietQt);
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(program), nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool formatKnown(const std::string& path) { return pictureFormat(path).has_value(); }

bool viewKnown(const std::string& view) { return viewFromName(view).has_value(); }

// No exception crosses the module's edge: the reason goes back as text.
std::string write(const char* program, const std::string& path, const std::string& view,
                  FrameResults results) {
    try {
        const std::unique_ptr<QGuiApplication> app = startGui(program);
        PictureInput input;
        input.results = std::move(results);
        writePictureFile(path, input, *viewFromName(view), OutputWait::Allowed);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "未知错误";
    }
}

std::string writeSheet(const char* program, const std::string& path, const Frame& frame,
                       Report& report) {
    try {
        const QDateTime computedAt = QDateTime::currentDateTime();
        // The PDF writer builds each page's description in a buffer of its own
        // and frees it at the page's end; with the default limits the heap is
        // handed back to the system and faulted in again for every page, which
        // costs a report of thousands of pages a third of its time.
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_TOP_PAD, 64 << 20);
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        const std::unique_ptr<QGuiApplication> app = startGui(program);
        writeSheetPdf(path, sheetInput(frame, report.takeChunks(), computedAt),
                      OutputWait::Allowed);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "未知错误";
    }
}

constexpr BatchPictureModule kModule{formatKnown, viewKnown, write, writeSheet};

}  // namespace

}  // namespace korvel

extern "C" __attribute__((visibility("default"))) const korvel::BatchPictureModule*
korvelBatchPictureModule() {
    return &korvel::kModule;
}
