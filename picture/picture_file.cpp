/*
 * Draws one view of the frame into SVG, PNG or PDF bytes and writes them to a file in one atomic
 * step. writePictureFile picks the encoder by the path's extension, and each encoder puts a
 * QPainter on its own device and hands paintFrame the whole device area. SVG and PNG share one
 * fixed 1600 × 1100 pixel canvas. The PDF page is A4, oriented by pageOrientation, and its bytes
 * pass through mendPdfText before they are returned. The finished bytes go to writeFileAtomic.
 */
#include "picture/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <string>

#include "io/atomic_file.h"
#include "model/errors.h"
#include "picture/frame_painter.h"
#include "picture/pdf_text.h"

namespace korvel {

namespace {

// Picture size of the SVG and PNG files, in pixels.
constexpr int kWidth = 1600;
constexpr int kHeight = 1100;

// The generator writes into `bytes` through the buffer while the painter draws. The view box
// equals the size, so one painted pixel is one SVG user unit, and p.end() must run before the
// bytes are returned.
QByteArray svgBytes(const PictureInput& input, View view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kWidth, kHeight));
    svg.setViewBox(QRect(0, 0, kWidth, kHeight));
    svg.setTitle(QString::fromStdString(viewCaption(view)));
    QPainter p(&svg);
    paintFrame(p, QRectF(0, 0, kWidth, kHeight), input, view);
    p.end();
    return bytes;
}

QByteArray pngBytes(const PictureInput& input, View view) {
    // RGB32 has no alpha channel, so the white fill is the background under the drawing.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintFrame(p, QRectF(0, 0, kWidth, kHeight), input, view);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw FileError("PNG 图像编码失败");
    return bytes;
}

QByteArray pdfBytes(const PictureInput& input, View view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // A4 with 10 mm margins, so paintFrame gets the inner page at 150 dpi; in landscape that is
    // 277 mm, about 1636 device pixels wide.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), pageOrientation(input),
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    pdf.setResolution(150);
    pdf.setTitle(QString::fromStdString(viewCaption(view)));
    QPainter p(&pdf);
    paintFrame(p, QRectF(0, 0, pdf.width(), pdf.height()), input, view);
    p.end();
    // The bytes are copied to a std::string so that mendPdfText can change them in place before
    // they are handed back.
    std::string text = bytes.toStdString();
    mendPdfText(text);
    return QByteArray::fromStdString(text);
}

}  // namespace

QPageLayout::Orientation pageOrientation(const PictureInput& input) {
    const NodeBox box = pictureBox(input);
    // Ties give landscape; a box as high as it is wide, e.g. 0..10 by 0..10, is landscape.
    return box.y1 - box.y0 > box.x1 - box.x0 ? QPageLayout::Portrait : QPageLayout::Landscape;
}

std::optional<PictureFormat> pictureFormat(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory, so "out.d/plot" has no extension;
    // "plot." gives an empty extension and so nullopt.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string ext = path.substr(dot + 1);
    // The cast to unsigned char keeps tolower defined for bytes above 127, such as UTF-8 in a
    // name; "A.PNG" maps to Png.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    if (ext == "svg") return PictureFormat::Svg;
    if (ext == "png") return PictureFormat::Png;
    if (ext == "pdf") return PictureFormat::Pdf;
    return std::nullopt;
}

void writePictureFile(const std::string& path, const PictureInput& input, View view,
                      OutputWait wait) {
    const std::optional<PictureFormat> format = pictureFormat(path);
    // The extension is checked before anything is drawn, so a bad name costs no rendering.
    if (!format) throw FileError("图形文件 " + path + " 的扩展名不是 .svg、.png 或 .pdf");
    QByteArray bytes;
    switch (*format) {
        case PictureFormat::Svg:
            bytes = svgBytes(input, view);
            break;
        case PictureFormat::Png:
            bytes = pngBytes(input, view);
            break;
        case PictureFormat::Pdf:
            bytes = pdfBytes(input, view);
            break;
    }
    // Nothing touches `path` until the whole picture is encoded, so an encoder that throws leaves
    // the file as it was.
    writeFileAtomic(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), wait);
}

}  // namespace korvel
