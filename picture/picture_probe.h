// What lies under the pointer in the frame picture: the row of the model
// under it in the model view, and in the result views the values of the
// member section or the node under it, with a marker that shows where they
// were read.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "model/item_ref.h"
#include "picture/picture_input.h"

namespace korvel {

// The row under the device point `device` in the model view of `input`
// drawn into `area` with `t`: a node, a support symbol (its first
// constraint row), a load symbol, or a member, within a few pixels and in
// that order of precedence; none on empty space and over the legend.
ItemRef itemAt(const QRectF& area, const PictureInput& input, const ViewTransform& t,
               QPointF device);

// The values read at one place of a computed frame.
struct Probe {
    enum class Kind { None, Member, Node, Path };
    Kind kind = Kind::None;
    long number = 0;  // the element or the node
    // Member: the distance from its start node along it and the section
    // there (Side::After at a point load).
    double x = 0;
    SectionValues values;
    // Node: its displacements and, in the view "支座反力", its reactions.
    NodeResult node;
    std::vector<Reaction> reactions;
    // Path (the view "影响线"): the unit load's place along the path and the
    // line's value there.
    double s = 0, influence = 0;
    // "单元 e  x = …  N = …  V = …  M = …  u = …  v = …" or
    // "结点 n  u = …  v = …  θ = …" (and "  RX = …  RY = …  RM = …"), or
    // "s = …  影响线值 = …".
    QString text;

    explicit operator bool() const { return kind != Kind::None; }
};

// The read-out of one result view of one input: built once (the diagrams'
// scale takes one pass over the members' sections), each look-up is a
// pass over the nodes and members with a few products each.
struct Scene;

class PictureProbe {
  public:
    // `input` must outlive the probe.
    PictureProbe(const PictureInput& input, View view);

    // In the view "影响线": the place on the path nearest the pointer, over
    // the path's elements or the line drawn along them. Else over a node: the node; else over a
    // member's line or, in 弯矩图, 剪力图 and 轴力图, over its diagram: the section at the foot of
    // the perpendicular from the pointer to the member's axis. Nothing in the model view, without
    // results, on empty space or over the legend.
    Probe at(const QRectF& area, const ViewTransform& t, QPointF device) const;
    // The same place read again (another view of the same input).
    Probe again(const Probe& place) const;
    // A ring at the probed node or section, and in the diagrams a line from
    // the member to the diagram's ordinate there.
    void drawMarker(QPainter& p, const QRectF& area, const ViewTransform& t,
                    const Probe& probe) const;

    View view() const { return view_; }

  private:
    Probe member(const MemberResult& m, double x) const;
    Probe node(const NodeResult& n) const;
    Probe path(double s) const;
    Probe pathAt(const Scene& s, QPointF device) const;

    const PictureInput& input_;
    View view_;
    double valueScale_ = 0;  // frame units of diagram ordinate per unit value
};

// One look-up without keeping the probe.
Probe probeAt(const QRectF& area, const PictureInput& input, View view, const ViewTransform& t,
              QPointF device);

// A value of the read-out and the labels: fixed-3 text, exponent form for
// very large values; `displacement`: a small displacement that would read
// 0.000 is written with four significant digits in exponent form.
QString probeNumber(double v, bool displacement = false);

}  // namespace korvel
