// What the picture window shows: the picture's input and a line that says
// whose model it is and why views are not available. Each state of the
// model (read, loaded from a file, computed, failed) gives its own content,
// so no result of an earlier model survives into a later one.
#pragma once

#include <QString>
#include <memory>

#include "model/errors.h"
#include "model/frame.h"
#include "picture/picture_input.h"

namespace korvel {

struct GraphContent {
    PictureInput input;
    QString note;
    // The frame of a successful computation, its stiffness factorized: the
    // influence lines are computed from it. Null for every other content.
    std::shared_ptr<const Frame> computed;
};

// Nothing read yet.
GraphContent emptyContent();
// The model just read into `f` (without results); `readError` is the reason
// when the raw data text could not be read.
GraphContent readContent(const Frame& f, const QString& readError = {});
// The rows read so far of a raw data text being typed into `live`;
// `howMuch` says how much was read.
GraphContent typedContent(const Frame& live, const QString& howMuch);
// The model of a raw data text loaded from a file, read apart from the
// window's model for the picture alone.
GraphContent loadedContent(const QString& rawText);
// After a computation of `f`: its results, or after a failure the model
// with the mechanism's motion where the failure was one.
GraphContent computedContent(const Frame& f);
GraphContent failedContent(const Frame& f, const ErrorPlace& place, const QString& reason);

}  // namespace korvel
