// The frame picture written to a file: SVG, PNG or PDF by the extension.
#pragma once

#include <QPageLayout>
#include <optional>
#include <string>

#include "io/device_output.h"
#include "picture/picture_input.h"

namespace korvel {

enum class PictureFormat { Svg, Png, Pdf };

// The format of a file name by its extension (any case); nullopt otherwise.
std::optional<PictureFormat> pictureFormat(const std::string& path);

// The page that the picture of `input` fits: portrait when the frame is
// higher than wide, else landscape.
QPageLayout::Orientation pageOrientation(const PictureInput& input);

// Draws `view` into `path` through an AtomicFile (io/atomic_file.h).
// Needs a QGuiApplication. Throws FileError when the file cannot be written.
void writePictureFile(const std::string& path, const PictureInput& input, View view,
                      OutputWait wait = OutputWait::Never);

}  // namespace korvel
