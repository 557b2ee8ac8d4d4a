#include "report/echo.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "report/numtext.h"
#include "report/txt.h"

namespace korvel {

namespace {

constexpr std::string_view kStarRule =
    "**************************************************************";
constexpr std::string_view kSectionRule =
    "-------------------------条件输入-----------------------------";
constexpr std::string_view kPlainRule =
    "--------------------------------------------------------------";

struct Label {
    std::string_view text;
    long width;
};

// Builds each line in one reusable string and hands it to display.
class EchoWriter {
  public:
    explicit EchoWriter(Report& report) : report_(report) { line_.reserve(256); }

    void labels(std::initializer_list<Label> cells) {
        line_.clear();
        for (const Label& c : cells) appendTXT(line_, c.text, c.width);
        flush();
    }
    void text(std::string_view t) {
        line_.assign(t);
        flush();
    }
    // A row of number cells: the first of width 11, the others of `width`.
    void row(std::initializer_list<double> values, long width) {
        line_.clear();
        long w = 11;
        for (const double v : values) {
            appendNumberCell(line_, v, w);
            w = width;
        }
        flush();
    }
    std::string& line() { return line_; }
    void flush() { report_.display(line_); }

  private:
    Report& report_;
    std::string line_;
};

void titleLines(const Frame& f, EchoWriter& w) {
    std::string& line = w.line();
    line.assign(30, ' ');
    appendTXT(line, f.headingTexts[0], 20);
    appendTXT(line, f.headingTexts[1], 20);
    appendTXT(line, f.headingTexts[2], 15);
    w.flush();
    line.assign(30, ' ');
    line.append(kStarRule);
    w.flush();
    w.text(kSectionRule);
}

void controlData(const Frame& f, EchoWriter& w) {
    w.labels({{" 弹模E", 13},
              {" 单元总数", 11},
              {" 结点总数", 11},
              {" 约束条件总数", 9},
              {" 荷载情况", 11}});
    std::string& line = w.line();
    line.clear();
    for (const double v : {f.modulusE.num(), f.elementCount, f.nodeCount, f.constraintCount,
                           f.loadCaseCount.num()}) {
        appendNumberCell(line, v, 15);
    }
    w.flush();
    w.text(kPlainRule);
}

// Rows run while their index does not exceed the count; a count larger
// than its arrays stops at the first missing row with an index error.
void elements(const Frame& f, EchoWriter& w) {
    w.labels({{" 序号", 9}, {" 始端号", 22}, {" 末端号", 22}, {" 面积", 23}, {" 惯性矩", 22}});
    for (long e = 1; e <= f.elementCount; ++e) {
        w.row({static_cast<double>(e), f.elemStartNode[e].num(),
               static_cast<double>(f.elemEndNode[e]), f.elemArea[e].num(), f.elemInertia[e].num()},
              25);
    }
    w.text(kPlainRule);
}

void nodes(const Frame& f, EchoWriter& w) {
    w.labels({{" 序号", 9}, {" X坐标", 23}, {" Y坐标", 23}});
    for (long n = 1; n <= f.nodeCount; ++n) {
        w.row({static_cast<double>(n), f.nodeX[n].num(), f.nodeY[n].num()}, 25);
    }
    w.text(kPlainRule);
}

void constraints(const Frame& f, EchoWriter& w) {
    w.labels({{" 序号", 9}, {" 结点及支座类型", 18}, {" 支座位移", 21}});
    for (long k = 1; k <= f.constraintCount; ++k) {
        w.row({static_cast<double>(k), f.supportCode[k].num(), f.supportDisp[k].num()}, 25);
    }
    w.text(kPlainRule);
}

void nodalLoads(const Frame& f, EchoWriter& w) {
    w.labels({{" 结点荷载", 7}});
    w.row({f.nodalLoadCount}, 11);
    w.text(kPlainRule);
    w.labels({{" 序号", 9}, {" 受载结点号", 20}, {" PX", 25}, {" PY", 25}, {" PM", 25}});
    for (long i = 1; i <= f.nodalLoadCount; ++i) {
        w.row({static_cast<double>(i), f.nodalLoadNode[i].num(), f.nodalLoadPX[i].num(),
               f.nodalLoadPY[i].num(), f.nodalLoadPM[i].num()},
              25);
    }
    w.text(kPlainRule);
}

void memberLoads(const Frame& f, EchoWriter& w) {
    w.labels({{" 非结点荷载", 6}});
    w.row({f.memberLoadCount}, 11);
    w.text(kPlainRule);
    w.labels({{" 序号", 9},
              {" 受载单元号", 20},
              {" 受载类型", 21},
              {" 受载大小", 21},
              {" 荷载到始端距离", 18}});
    for (long i = 1; i <= f.memberLoadCount; ++i) {
        w.row({static_cast<double>(i), f.memberLoadElem[i].num(), f.memberLoadType[i].num(),
               f.memberLoadValue[i].num(), f.memberLoadDist[i].num()},
              25);
    }
}

}  // namespace

void IOMJS(const Frame& f, Report& report) {
    EchoWriter w(report);
    titleLines(f, w);
    controlData(f, w);
    elements(f, w);
    nodes(f, w);
    constraints(f, w);
    nodalLoads(f, w);
    memberLoads(f, w);
}

}  // namespace korvel
