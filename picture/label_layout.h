// Places text labels so that they do not cover each other, nor the areas
// and lines reserved for what is drawn: each label is tried at a few spots
// around its anchor and left out when none is free.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <unordered_map>
#include <vector>

namespace korvel {

class LabelLayout {
  public:
    LabelLayout(const QRectF& bounds, const QFont& font);

    // Draws `text` near `anchor`, preferably in direction `away` (a device
    // direction; zero for any). Returns false when it found no free spot.
    bool place(QPainter& p, const QString& text, QPointF anchor, QPointF away);
    // Marks an area as taken (a symbol or a fixed text).
    void reserve(const QRectF& r);
    // Marks a line as taken: no label is placed across it (a member).
    void reserveLine(const QLineF& line);
    // Every area taken so far, labels and reserved areas.
    const std::vector<QRectF>& taken() const { return rects_; }

  private:
    bool isFree(const QRectF& r) const;
    template <class F>
    void forCells(const QRectF& r, F f) const;
    double textWidth(const QString& text);
    long key(int cx, int cy) const { return static_cast<long>(cx) * 100003L + cy; }
    QRectF bounds_;
    QFontMetricsF metrics_;
    double cell_;
    std::vector<QRectF> rects_;
    std::unordered_map<long, std::vector<int>> grid_;  // cell -> indices into rects_
    std::vector<QLineF> lines_;
    std::unordered_map<long, std::vector<int>> lineGrid_;  // cell -> indices into lines_
    std::unordered_map<char16_t, double> advances_;        // width of each character met
};

}  // namespace korvel
