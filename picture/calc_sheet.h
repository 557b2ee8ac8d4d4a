// The illustrated calculation sheet ("图文计算书"): a title page with the
// heading, the time of the computation, the program, the model picture, a
// summary and the sign conventions; then the deformed shape, the M, V and
// N diagrams and the reactions, two to a page, each drawn by paintFrame;
// then the whole text report. One routine paints the pages onto any paged
// device, so the same pages go into a PDF file and onto a printer.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "io/device_output.h"
#include "picture/picture_input.h"

class QPagedPaintDevice;
class QPainter;

namespace korvel {

struct Frame;

// The model's size as the report's control data give it.
struct SheetSummary {
    std::string modulusE;  // the number text of 弹模E
    long elements = 0, nodes = 0, constraints = 0, loadCases = 0;
    long nodalLoads = 0, memberLoads = 0;
};

struct SheetInput {
    std::array<QString, 3> heading;  // 题名, 编号, 时间 as the heading boxes hold them
    QDateTime computedAt;            // when the computation ended
    SheetSummary summary;
    PictureInput picture;  // the computed results
    // The report in UTF-8, each line ended by CR LF (or LF), in pieces
    // that each end with a whole line.
    std::vector<std::string> report;
};

// "KORVEL" and the program's version.
QString programName();

// The sheet of a frame on which runAnalysis has just completed, with the
// report it wrote.
SheetInput sheetInput(const Frame& frame, std::vector<std::string> report,
                      const QDateTime& computedAt);

// Paints every page of the sheet with `painter`, active on `device`,
// calling device.newPage() between pages. The pages are laid out in the
// device's paint area (the page less its margins), whatever its size.
// Returns the number of pages.
int paintSheet(QPainter& painter, QPagedPaintDevice& device, const SheetInput& input);

// Writes the sheet as an A4 PDF with its fonts embedded, through an
// AtomicFile (io/atomic_file.h): a failure leaves no file and keeps
// an old one. Needs a QGuiApplication. Throws FileError.
void writeSheetPdf(const std::string& path, const SheetInput& input,
                   OutputWait wait = OutputWait::Never);

}  // namespace korvel
