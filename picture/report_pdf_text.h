// The report's lines written straight into the calculation sheet's PDF.
//
// A report of hundreds of thousands of lines would cost the toolkit's PDF
// writer one positioned text command per glyph. Here each line is one text
// string in a font of the report's face cut to the characters used, whose
// codes are one byte for the report's ASCII and two for anything else:
// the page's text is about as long as the report itself. The toolkit has
// already written the pages with everything else on them; the lines go in
// as an incremental update adding a content stream and the font to each
// report page.
#pragma once

#include <vector>

namespace korvel {

class PdfFace;
class PdfUpdate;
class ReportPages;

// Device pixels to PDF points on a page: x' = scale (x + left),
// y' = height - scale (y + top).
struct PageMapping {
    double scale = 1;
    double left = 0, top = 0;
    double height = 0;
};

struct ReportTextPage {
    int object = 0;       // the page object of the toolkit's file
    double x = 0, y = 0;  // top left of the page's first line, in device pixels
};

// Writes the lines of `report` that it does not draw as ordinary text onto
// `pages` (one for each of its pages), in `face`, through `update`.
// Throws FileError.
void writeReportText(PdfUpdate& update, const ReportPages& report, const PdfFace& face,
                     const PageMapping& mapping, const std::vector<ReportTextPage>& pages);

}  // namespace korvel
