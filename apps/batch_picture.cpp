#include "apps/batch_picture.h"

#include <stdlib.h>

#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <utility>

#include "picture/picture_file.h"

namespace korvel {

namespace {

// The batch tool reports its own errors; Qt's notes about the session
// (for example a missing XDG_RUNTIME_DIR) would only clutter stderr.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "korvel-batch: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

void writeBatchPicture(const char* program, const std::string& path, const std::string& view,
                       FrameResults results) {
    // Files only: the offscreen platform needs no display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(quietQt);
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(program), nullptr};
    const std::unique_ptr<QGuiApplication> app =
        QGuiApplication::instance() ? nullptr : std::make_unique<QGuiApplication>(argc, argv);
    PictureInput input;
    input.results = std::move(results);
    writePictureFile(path, input, *viewFromName(view));
}

}  // namespace korvel
