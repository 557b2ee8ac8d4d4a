/*
 * Turns each state of the frame (nothing read, read, being typed, loaded from a file, computed,
 * failed) into a fresh GraphContent: the picture's input plus a note line. Every builder except
 * emptyContent and the read-error branch runs inside guarded, so any std::exception while the
 * input is gathered leaves an empty picture that names the reason. Only computedContent fills
 * `computed`, and only failedContent looks for a mechanism's motion.
 */
#include "graph/graph_content.h"

#include <exception>
#include <utility>

#include "graph/failure_motion.h"
#include "rawdata/raw_reader.h"
#include "results/frame_results.h"

namespace korvel {

namespace {

const QString kNeedsResults = QStringLiteral("变形图、内力图和支座反力须在计算成功后查看。");

// Direction 1 is X and 2 is Y; every other value is taken as the rotation.
QString directionName(int direction) {
    switch (direction) {
        case 1:
            return QStringLiteral("X 方向");
        case 2:
            return QStringLiteral("Y 方向");
        default:
            return QStringLiteral("转角");
    }
}

// Holds the model's results only, with nothing computed; the caller supplies the note.
GraphContent modelOnly(const Frame& f, QString note) {
    GraphContent c;
    c.input.results = modelResults(f);
    c.note = std::move(note);
    return c;
}

// The picture is an aid beside the report: whatever goes wrong while its
// input is gathered leaves an empty picture with the reason, never the
// picture of something else.
template <class Build>
GraphContent guarded(Build&& build) {
    try {
        return build();
    } catch (const std::exception& e) {
        GraphContent c;
        c.note = QStringLiteral("未能画出结构图：") + QString::fromStdString(e.what());
        return c;
    }
}

}  // namespace

GraphContent emptyContent() {
    GraphContent c;
    c.note = QStringLiteral("尚未读入模型。");
    return c;
}

GraphContent readContent(const Frame& f, const QString& readError) {
    // A read error wins before anything is built, so the picture stays empty instead of showing a
    // half-read frame.
    if (!readError.isEmpty()) {
        GraphContent c;
        c.note = QStringLiteral("原始数据未能读入：") + readError;
        return c;
    }
    return guarded([&] {
        GraphContent c = modelOnly(f, QStringLiteral("模型已读入，尚未计算：") + kNeedsResults);
        // A model with no nodes is reported as nothing read.
        if (c.input.results.model.nodes.empty()) c.note = emptyContent().note;
        return c;
    });
}

GraphContent typedContent(const Frame& live, const QString& howMuch) {
    return guarded([&] { return modelOnly(live, QStringLiteral("正在输入：") + howMuch); });
}

GraphContent loadedContent(const QString& rawText) {
    return guarded([&] {
        Frame loaded;
        // A format error in the loaded text is caught here with its own wording; any other
        // exception still reaches guarded.
        try {
            giandata(loaded, rawText.toStdString());
        } catch (const FormatError& e) {
            GraphContent c;
            c.note = QStringLiteral("置入的文件未能读出模型：") + QString::fromStdString(e.what());
            return c;
        }
        return modelOnly(loaded,
                         QStringLiteral("置入文件中的模型，按“输入完毕”后计算；") + kNeedsResults);
    });
}

GraphContent computedContent(const Frame& f) {
    return guarded([&] {
        GraphContent c;
        c.input.results = computeResults(f);
        c.computed = std::make_shared<const Frame>(f);
        // Results without load cases leave `computed` false, which picks the second note.
        c.note = c.input.results.computed
                     ? QStringLiteral("计算成功：各荷载情况的荷载相同，图中为其结果。")
                     : QStringLiteral("计算完成，但没有荷载情况：只有结构图。");
        return c;
    });
}

GraphContent failedContent(const Frame& f, const ErrorPlace& place, const QString& reason) {
    return guarded([&] {
        GraphContent c = modelOnly(f, QStringLiteral("计算失败，没有结果：") + reason);
        c.input.mechanism = failureMotion(f, place);
        // Without a mechanism the note keeps the plain failure reason.
        if (const auto& m = c.input.mechanism) {
            c.note =
                QStringLiteral("计算失败：结构可变（结点 %1 的%2）。“变形”显示可变体系的运动，")
                    .arg(m->node)
                    .arg(directionName(m->direction)) +
                QStringLiteral("其余结果须在计算成功后查看。");
        }
        return c;
    });
}

}  // namespace korvel
