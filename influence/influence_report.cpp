/*
 * Turns a computed influence line, with any train or lane results, into the texts korvel-batch
 * writes: a Chinese title and one-line summary, a fixed-width table of the line's points, and a
 * JSON object. The table and the JSON each call points() afresh, so both list the same points in
 * order of path position. The JSON is built partly through JsonObject and partly by appending raw
 * keys and brackets to the same string, so the order of the appends fixes its layout.
 */
#include "influence/influence_report.h"

#include "influence/influence_text.h"
#include "report/numtext.h"
#include "report/txt.h"
#include "results/json_text.h"

namespace korvel {

namespace {

// Only M, V and N get their own text; Reaction, and any value outside the enum, falls through to
// the reaction text after the switch.
const char* kindText(InfluenceKind k) {
    switch (k) {
        case InfluenceKind::M:
            return "弯矩 M";
        case InfluenceKind::V:
            return "剪力 V";
        case InfluenceKind::N:
            return "轴力 N";
        case InfluenceKind::Reaction:
            break;
    }
    return "支座反力";
}

// Element numbers in the order the load travels them, joined by the Chinese enumeration comma:
// legs over elements 1, 2, 3 give "1、2、3".
std::string pathText(const InfluenceLine& line) {
    std::string out;
    for (const PathLeg& leg : line.legs()) {
        if (!out.empty()) out += "、";
        out += std::to_string(leg.element);
    }
    return out;
}

// Appends a further member to an object still open in out; the leading comma assumes some member
// already precedes it.
void appendExtreme(std::string& out, std::string_view key, const InfluenceExtreme& e) {
    JsonObject(out.append(",\"").append(key).append("\":"))
        .number("value", e.value)
        .number("s", e.s)
        .close();
}

}  // namespace

std::string influenceTitle(const InfluenceQuantity& q) {
    if (q.kind == InfluenceKind::Reaction) {
        return "结点 " + std::to_string(q.node) + " 的支座反力 " + directionName(q.direction);
    }
    return "单元 " + std::to_string(q.element) + " x = " + fixed3Text(q.x) + " 截面的" +
           kindText(q.kind);
}

// The line's own extremes come first, then the train's, placed by the leading load's position,
// then the lane's, which carry values but no position.
std::string influenceSummary(const InfluenceLine& line, const InfluenceLoading& loading) {
    std::string out = "影响线：" + influenceTitle(line.quantity()) + "；单位荷载沿单元 " +
                      pathText(line) +
                      (line.unitLoad() == UnitLoad::DownY ? " 竖直向下移动" : " 水平向右移动");
    out += "；最大 " + fixed3Text(line.max().value) + "（s = " + fixed3Text(line.max().s) +
           "），最小 " + fixed3Text(line.min().value) + "（s = " + fixed3Text(line.min().s) + "）";
    if (loading.train) {
        out += "；荷载组最不利：最大 " + fixed3Text(loading.train->max.value) +
               "（首个荷载 s = " + fixed3Text(loading.train->max.s) + "），最小 " +
               fixed3Text(loading.train->min.value) +
               "（首个荷载 s = " + fixed3Text(loading.train->min.s) + "）";
    }
    if (loading.lane) {
        out += "；均布荷载最不利：最大 " + fixed3Text(loading.lane->max) + "，最小 " +
               fixed3Text(loading.lane->min);
    }
    return out;
}

std::string influenceTable(const InfluenceLine& line, const InfluenceLoading& loading) {
    std::string out = influenceSummary(line, loading) + "\n";
    // Each header width matches the width of the cells written under it, so the two must change
    // together.
    out += TXT("s", 11) + TXT("单元", 8) + TXT("x", 11) + TXT("X", 11) + TXT("Y", 11) +
           TXT("影响线值", 14) + "\n";
    for (const InfluencePoint& p : line.points()) {
        appendFixed3Cell(out, p.s, 11);
        appendNumberCell(out, static_cast<double>(p.element), 8);
        appendFixed3Cell(out, p.x, 11);
        appendFixed3Cell(out, p.X, 11);
        appendFixed3Cell(out, p.Y, 11);
        appendFixed3Cell(out, p.value, 14);
        out += "\n";
    }
    return out;
}

std::string influenceJson(const InfluenceLine& line, const InfluenceLoading& loading) {
    std::string out;
    {
        // o is never closed: the extremes, train and lane are appended as raw text after this
        // block and still belong to this object, whose brace is appended last.
        JsonObject o(out);
        o.text("quantity", quantityText(line.quantity()))
            .text("direction", line.unitLoad() == UnitLoad::DownY ? "y" : "x")
            .key("path");
        // key() writes only the member name, so the array's brackets and commas are added by hand.
        out += '[';
        for (std::size_t i = 0; i < line.legs().size(); ++i) {
            if (i > 0) out += ',';
            appendJsonInteger(out, line.legs()[i].element);
        }
        out += ']';
        o.key("points");
        out += '[';
        bool first = true;
        for (const InfluencePoint& p : line.points()) {
            if (!first) out += ',';
            first = false;
            JsonObject(out)
                .number("s", p.s)
                .integer("element", p.element)
                .number("x", p.x)
                .number("X", p.X)
                .number("Y", p.Y)
                .number("value", p.value)
                .close();
        }
        out += ']';
    }
    appendExtreme(out, "max", line.max());
    appendExtreme(out, "min", line.min());
    if (loading.train) {
        // Both train extremes sit under one "train" member, each with its value and the leading
        // load's s.
        out += ",\"train\":{";
        JsonObject(out.append("\"max\":"))
            .number("value", loading.train->max.value)
            .number("s", loading.train->max.s)
            .close();
        JsonObject(out.append(",\"min\":"))
            .number("value", loading.train->min.value)
            .number("s", loading.train->min.s)
            .close();
        out += '}';
    }
    if (loading.lane) {
        // Alone, the lane's extremes take the train's place; "s" is where the
        // first loaded stretch begins, "stretches" lists them all.
        out += loading.train ? ",\"lane\":{" : ",\"train\":{";
        // Writes the key, then an object holding the value, the start of the first stretch (0 when
        // q·line never takes that sign and there is no stretch) and every stretch as a [from, to]
        // pair of path positions.
        auto one = [&](const char* key, double value,
                       const std::vector<std::pair<double, double>>& stretches) {
            out.append(key);
            JsonObject o(out);
            o.number("value", value).number("s", stretches.empty() ? 0.0 : stretches.front().first);
            o.key("stretches");
            out += '[';
            for (std::size_t i = 0; i < stretches.size(); ++i) {
                if (i > 0) out += ',';
                out += '[';
                appendJsonNumber(out, stretches[i].first);
                out += ',';
                appendJsonNumber(out, stretches[i].second);
                out += ']';
            }
            out += ']';
            o.close();
        };
        one("\"max\":", loading.lane->max, loading.lane->maxStretches);
        one(",\"min\":", loading.lane->min, loading.lane->minStretches);
        out += '}';
    }
    out += '}';
    return out;
}

}  // namespace korvel
