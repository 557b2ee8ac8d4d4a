/*
 * Adds the report's lines as PDF text to a PDF made by the toolkit, through an incremental update.
 * writeReportText treats the last pages of the file as the report pages that have a toolkit
 * object, and keeps every page before them. For each report page a Flate-compressed text stream is
 * written. On a toolkit page, the stream follows the page's own content, which is wrapped in q …
 * Q. A page without an object becomes a new page with the shared running header and a footer.
 * ReportWriter holds the two fonts; their objects are reserved first, so that pages can refer to
 * them, and written last by finish.
 */
#include "picture/report_pdf_text.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "model/errors.h"
#include "picture/pdf_face.h"
#include "picture/pdf_font.h"
#include "picture/pdf_update.h"
#include "picture/sheet_pages.h"
#include "picture/sheet_report.h"
#include "picture/utf8_chars.h"

namespace korvel {

namespace {

// Resource names of the report font and the running-lines font; they must match the names put into
// the pages' /Font dictionaries below.
constexpr std::string_view kReportFont = "/KR";
constexpr std::string_view kRunningFont = "/KS";

void number(std::string& out, double value) {
    char buf[32];
    // Fixed notation with three decimals and a trailing space, the separator PDF operators need;
    // 12.5 gives "12.500 ".
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
    out.append(buf, r.ptr);
    out += ' ';
}

void point(std::string& out, const PageMapping& m, double x, double y) {
    // Layout y runs down from the top and PDF y runs up, so y is flipped against the page height:
    // with scale 2, top 10 and height 842, y 100 maps to 842 - 220 = 622.
    number(out, m.scale * (x + m.left));
    number(out, m.height - m.scale * (y + m.top));
}

// One page's lines: the font, the leading, the first baseline, then each
// line shown on the next (an empty one, or one drawn as text, skipped);
// a page that continues a table first repeats its column heading line.
void appendLines(std::string& out, const ReportPages& report, int page, const ReportTextPage& where,
                 const PageMapping& m, PdfFont& font) {
    const ReportPages::Shown shown = report.shown(page);
    out += "BT\n";
    out += kReportFont;
    out += ' ';
    number(out, report.pointSize());
    out += "Tf\n";
    // TL sets the leading, so each T* moves down one line height.
    number(out, report.lineHeight() * m.scale);
    out += "TL\n";
    // The first baseline sits one ascent below the top of the text block.
    point(out, m, where.x, where.y + report.ascent());
    out += "Td\n";
    for (std::size_t row = 0; row < shown.rows(); ++row) {
        const std::size_t i = shown.line(row);
        std::string_view line = report.lineText(i);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        // T* runs for every row after the first, even a skipped one, so each row keeps its
        // vertical place.
        if (row > 0) out += "T*\n";
        if (line.empty() || report.drawnAsText(i)) continue;
        out += '(';
        // Printable ASCII lines take a direct path; other lines are split into characters with
        // nextChar.
        if (printableAscii(line)) {
            font.appendAscii(out, line);
        } else {
            for (std::size_t at = 0; at < line.size();) font.append(out, nextChar(line, at));
        }
        out += ")Tj\n";
    }
    out += "ET\n";
}

void appendText(std::string& out, const PlacedText& t, const PageMapping& m, PdfFont& font) {
    out += "BT\n";
    out += kRunningFont;
    out += ' ';
    number(out, t.font.pointSizeF());
    out += "Tf\n";
    point(out, m, t.baseline.x(), t.baseline.y());
    out += "Td\n";
    font.appendString(out, t.text.toStdString());
    out += "Tj\nET\n";
}

// What every page written whole shares: the header's texts and both rules.
std::string runningContent(const RunningLines& lines, const PageMapping& m, PdfFont& font) {
    // q … Q keeps the line width, cap and join from reaching the text that follows; 2 J gives
    // projecting square caps and 0 j mitre joins.
    std::string out = "q\n0 G\n";
    number(out, lines.ruleWidth * m.scale);
    out += "w\n2 J\n0 j\n";
    // Each rule is drawn as move, line and stroke.
    for (const QLineF& rule : {lines.headerRule, lines.footRule}) {
        point(out, m, rule.x1(), rule.y1());
        out += "m\n";
        point(out, m, rule.x2(), rule.y2());
        out += "l\nS\n";
    }
    out += "Q\n";
    appendText(out, lines.title, m, font);
    appendText(out, lines.number, m, font);
    return out;
}

// An indirect reference with generation 0.
std::string ref(int object) { return std::to_string(object) + " 0 R"; }

// The toolkit's page with its content wrapped in q ... Q (so that its
// graphic state ends with it) and the lines after it.
std::string pageWithText(std::string_view page, int save, int restore, int text) {
    const std::string key = "/Contents";
    const std::size_t at = page.find(key);
    // The old content reference becomes an array of save, old content, restore and text, so the
    // toolkit's graphic state ends before the text is drawn.
    const int old = referenceAfter(page, key);
    if (at == std::string_view::npos || old == 0) throw FileError("无法读取生成的 PDF：/Contents");
    // end is the 'R' that closes the first reference after /Contents; everything after it is kept.
    const std::size_t end = page.find('R', at);
    return std::string(page.substr(0, at)) + key + " [" + ref(save) + ' ' + ref(old) + ' ' +
           ref(restore) + ' ' + ref(text) + "]" + std::string(page.substr(end + 1));
}

std::string resourcesWithFont(std::string_view resources, int font) {
    const std::string entry = std::string(kReportFont) + ' ' + ref(font) + '\n';
    std::string out(resources);
    const std::size_t fonts = out.find("/Font");
    const std::size_t open = fonts == std::string::npos ? std::string::npos : out.find("<<", fonts);
    // The report font goes into an existing /Font dictionary, right after its "<<"; without one, a
    // new /Font dictionary is put at the start of the resources dictionary.
    if (open != std::string::npos) return out.insert(open + 2, "\n" + entry);
    const std::size_t dict = out.find("<<");
    if (dict == std::string::npos) throw FileError("无法读取生成的 PDF：/Resources");
    return out.insert(dict + 2, "\n/Font << " + entry + ">>\n");
}

class ReportWriter {
  public:
    ReportWriter(PdfUpdate& update, const ReportPages& report, const ReportFaces& faces,
                 const PageMapping& mapping)
        : update_(update),
          report_(report),
          faces_(faces),
          m_(mapping),
          // The face file's own glyph numbers, the ones its cut keeps; the
          // columns as the pages were laid out.
          mono_(faces.report, [&report, &face = faces.report](char32_t ch) {
              // Widths are in thousandths of an em, 500 per column, so a character two columns
              // wide gets 1000.
              return PdfFont::Glyph{face.glyph(ch), report.columnsOf(ch) * 500};
          }) {
        // Reserving gives the font its object number now, so that pages can refer to it before
        // finish writes it.
        mono_.reserve(update);
        if (faces.running != nullptr) {
            const PdfFace& face = *faces.running;
            sans_.emplace(face, [&face](char32_t ch) {
                const std::uint32_t g = face.glyph(ch);
                // The advance is scaled to 1000 units per em; an advance of 1024 in a 2048-unit
                // face gives 500.
                return PdfFont::Glyph{g, face.advance(g) * 1000 / face.unitsPerEm};
            });
            sans_->reserve(update);
        }
    }

    // Returns the page's object.
    int page(int index, const ReportTextPage& where) {
        std::string content;
        // A page without a toolkit object gets a footer with its page number in its own text
        // stream.
        if (where.object == 0) appendFoot(content, where.number);
        appendLines(content, report_, index, where, m_, mono_);
        const int text = update_.reserve();
        update_.writeStream(text, " /Filter /FlateDecode", deflate_(content));
        return where.object != 0 ? addTo(where.object, text) : newPage(text);
    }

    void finish() {
        // Called once, after all pages, when the fonts are written.
        mono_.write(update_, deflate_);
        if (sans_) sans_->write(update_, deflate_);
    }

  private:
    void appendFoot(std::string& out, int number) {
        // The footer needs the running font and the running lines.
        if (!sans_ || faces_.lines == nullptr) throw FileError("图文计算书缺少页眉的字体");
        appendText(out, faces_.lines->foot(number, faces_.pages), m_, *sans_);
    }

    int addTo(int object, int text) {
        // The q and Q streams are written once and shared by every toolkit page.
        if (save_ == 0) {
            save_ = update_.reserve();
            restore_ = update_.reserve();
            update_.writeStream(save_, "", "q\n");
            update_.writeStream(restore_, "", "Q\n");
        }
        const std::string_view page = update_.object(object);
        const int resources = referenceAfter(page, "/Resources");
        if (resources == 0) throw FileError("无法读取生成的 PDF：/Resources");
        // The page gets a new version with its contents wrapped, and its resources get a new
        // version that names the report font.
        update_.write(object, pageWithText(page, save_, restore_, text));
        update_.write(resources, resourcesWithFont(update_.object(resources), mono_.object()));
        return object;
    }

    int newPage(int text) {
        // The running content stream is written once and shared by every new page.
        if (running_ == 0) {
            running_ = update_.reserve();
            update_.writeStream(running_, " /Filter /FlateDecode",
                                deflate_(runningContent(*faces_.lines, m_, *sans_)));
        }
        std::string box;
        number(box, m_.width);
        number(box, m_.height);
        const int page = update_.reserve();
        // New pages take the mapped page size as their MediaBox and name both fonts in their own
        // resources.
        update_.write(page, "<< /Type /Page /Parent " + ref(update_.pageTree()) +
                                " /MediaBox [0 0 " + box + "] /Contents [" + ref(running_) + ' ' +
                                ref(text) + "] /Resources << /Font << " + std::string(kReportFont) +
                                ' ' + ref(mono_.object()) + ' ' + std::string(kRunningFont) + ' ' +
                                ref(sans_->object()) + " >> >> >>");
        return page;
    }

    PdfUpdate& update_;
    const ReportPages& report_;
    const ReportFaces& faces_;
    const PageMapping m_;
    Deflater deflate_;
    PdfFont mono_;
    std::optional<PdfFont> sans_;
    int save_ = 0, restore_ = 0, running_ = 0;
};

}  // namespace

void writeReportText(PdfUpdate& update, const ReportPages& report, const ReportFaces& faces,
                     const PageMapping& mapping, const std::vector<ReportTextPage>& pages) {
    std::size_t byToolkit = 0;
    // Counts the report pages that already have a toolkit object.
    for (const ReportTextPage& p : pages) byToolkit += p.object != 0 ? 1 : 0;
    const std::vector<int>& all = update.pages();
    // Those pages are taken to be the last byToolkit pages of the file, so a file with fewer pages
    // is an error.
    if (all.size() < byToolkit) throw FileError("无法读取生成的 PDF：页数不符");
    // order keeps the pages before them and then gets each report page's object in report order; 5
    // file pages with 2 toolkit report pages keep the first 3.
    std::vector<int> order(all.begin(), all.end() - static_cast<std::ptrdiff_t>(byToolkit));
    ReportWriter writer(update, report, faces, mapping);
    for (std::size_t i = 0; i < pages.size(); ++i)
        order.push_back(writer.page(static_cast<int>(i), pages[i]));
    // The page tree is rewritten only when new pages were added.
    if (byToolkit < pages.size()) update.writePages(order);
    // The fonts come last, once every page has been written.
    writer.finish();
}

}  // namespace korvel
