// Finds and loads the picture module of korvel-batch when a picture is
// asked for: KORVEL_PICTURE_MODULE, a path relative to the folder of the
// running program (build tree and installed package alike).
#pragma once

#include <string>

#include "apps/batch_picture.h"

namespace korvel {

// The module's table, loaded once; nullptr with the reason in `why`.
const BatchPictureModule* loadBatchPicture(std::string& why);

}  // namespace korvel
