/*
 * Walks every uncompressed text map in a finished PDF, from its opening words to the next endcmap,
 * and passes each beginbfrange to endbfrange section to mendRadicals, writing the result back over
 * the same bytes. A map without endcmap ends the walk.
 */
#include "picture/pdf_text.h"

#include <string_view>

#include "picture/pdf_file_device.h"

namespace korvel {

namespace {

constexpr std::string_view kCMapStart = "/CIDInit /ProcSet findresource begin";
constexpr std::string_view kCMapEnd = "endcmap";
constexpr std::string_view kRangesStart = "beginbfrange";
constexpr std::string_view kRangesEnd = "endbfrange";

}  // namespace

// A text map holds its ranges in sections of at most a hundred.
void mendPdfText(std::string& pdf) {
    for (std::size_t at = pdf.find(kCMapStart); at != std::string::npos;
         at = pdf.find(kCMapStart, at)) {
        const std::size_t end = pdf.find(kCMapEnd, at);
        if (end == std::string::npos) return;
        for (std::size_t from = pdf.find(kRangesStart, at); from < end;
             from = pdf.find(kRangesStart, from)) {
            const std::size_t to = pdf.find(kRangesEnd, from);
            if (to == std::string::npos || to > end) break;
            std::string section = pdf.substr(from, to + kRangesEnd.size() - from);
            mendRadicals(section);
            // mendRadicals keeps the length, so section.size() is the span being replaced and
            // later sections stay where find left them.
            pdf.replace(from, section.size(), section);
            from = to;
        }
        at = end;
    }
}

}  // namespace korvel
