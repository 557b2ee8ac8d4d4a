// The report's pages written straight into the calculation sheet's PDF.
//
// A report of hundreds of thousands of lines would cost the toolkit's PDF
// writer one positioned text command per glyph and a compressed stream of
// its own for every page. Here each line is one text string in a font of
// the report's face cut to the characters used (picture/pdf_font.h): a
// page's text is about as long as the report's lines. The toolkit writes
// the title page, the figures and the report's first page (with its
// heading), and any page with a line the face cannot set; the rest of the
// report's pages, and the lines of all of them, go in afterwards as an
// incremental update of the file, with the running header and foot set
// in the sheet's face at the places the toolkit's pages have them.
#pragma once

#include <vector>

namespace korvel {

class PdfFace;
class PdfUpdate;
class ReportPages;
struct RunningLines;

// Device pixels to PDF points on a landscape page: x' = scale (x + left),
// y' = height - scale (y + top); the page is width by height points.
struct PageMapping {
    double scale = 1;
    double left = 0, top = 0;
    double width = 0, height = 0;
};

struct ReportTextPage {
    int object = 0;       // the toolkit's page; 0 for a page written here whole
    double x = 0, y = 0;  // top left of the page's first line, in device pixels
    int number = 0;       // the page's number in the sheet
};

struct ReportFaces {
    const PdfFace& report;
    // For pages written whole: the running lines, their face, and the
    // sheet's number of pages.
    const PdfFace* running = nullptr;
    const RunningLines* lines = nullptr;
    int pages = 0;
};

// Writes the lines of `report` that it does not draw as ordinary text onto
// `pages` (one for each of its pages, in order), through `update`; the
// report's pages are the last pages of the toolkit's file. Throws FileError.
void writeReportText(PdfUpdate& update, const ReportPages& report, const ReportFaces& faces,
                     const PageMapping& mapping, const std::vector<ReportTextPage>& pages);

}  // namespace korvel
