// What the parts of the guided input share: the guided panel's controls,
// the document, the guided state, the dialogs, the data lists and their
// review, the picture lists, and what the guided input asks of the window
// around it.
#pragma once

#include <functional>

#include "guided/guided_state.h"

namespace korvel {

class DataLists;
class Dialogs;
class ImageList;
class FrameDocument;
class ListReview;
struct FrmplanControls;

struct GuidedHooks {
    std::function<void()> baselayout;     // the window's base layout
    std::function<void(bool)> showPanes;  // the text panel shown or hidden
    std::function<void()> clearPanes;     // the report panes emptied for new input
};

struct GuidedContext {
    FrmplanControls& c;
    FrameDocument& document;
    GuidedState state;
    Dialogs& dialogs;
    DataLists& lists;
    ListReview& review;
    const ImageList& markers;  // step markers and the row icon
    const ImageList& types;    // the support and load type pictures
    GuidedHooks hooks;
};

}  // namespace korvel
