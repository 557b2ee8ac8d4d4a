/*
 * Reads the colon-, comma- and at-sign-separated texts that describe an influence line's quantity,
 * path and train, and writes a quantity back in the same form. Each reader splits the text into
 * fields and checks every field whole, so stray characters, empty fields or out-of-range numbers
 * throw InfluenceInputError quoting the whole input.
 */
#include "influence/influence_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace korvel {

namespace {

// Always yields at least one part, with empty parts for empty text or adjacent separators: "1,,2"
// gives "1", "", "2", and the field readers then reject the empty one. A count of npos makes
// substr take the rest of the text.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(sep, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// A whole number 1..max, or nothing.
bool readWhole(std::string_view t, long& out) {
    const char* end = t.data() + t.size();
    // from_chars must consume every character, so "3a" and "+3" fail; overflow sets an error code,
    // and 0 or a negative number fails the lower bound.
    const auto r = std::from_chars(t.data(), end, out);
    return !t.empty() && r.ec == std::errc() && r.ptr == end && out >= 1;
}

// A finite decimal number, or nothing.
bool readNumber(std::string_view t, double& out) {
    const char* end = t.data() + t.size();
    // Infinity and NaN parse but fail the finiteness check; exponent forms such as "1e3" are
    // accepted.
    const auto r = std::from_chars(t.data(), end, out);
    return !t.empty() && r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

}  // namespace

std::string numberText(double x) {
    char buf[32];
    // Without a format, to_chars gives the shortest text that reads back to the same double, which
    // fits in 32 characters.
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

std::string directionName(Direction direction) {
    return direction == Direction::X ? "X" : direction == Direction::Y ? "Y" : "R";
}

InfluenceQuantity parseQuantity(std::string_view text) {
    const std::vector<std::string_view> part = split(text, ':');
    const std::string shown(text);
    InfluenceQuantity q;
    // A leading R or r with three fields is always taken as a reaction, so "r:1:3" gets the
    // reaction message, its direction being unknown.
    if (part.size() == 3 && (part[0] == "R" || part[0] == "r")) {
        q.kind = InfluenceKind::Reaction;
        const std::string_view dir = part[2];
        const std::optional<Direction> d = dir == "X" || dir == "x"   ? Direction::X
                                           : dir == "Y" || dir == "y" ? Direction::Y
                                           : dir == "R" || dir == "r" ? Direction::R
                                                                      : std::optional<Direction>();
        if (d) q.direction = *d;
        if (!readWhole(part[1], q.node) || !d) {
            throw InfluenceInputError("影响线的量“" + shown +
                                      "”应写成 R:结点号:方向（方向为 X、Y 或 R）");
        }
        return q;
    }
    if (part.size() == 3 && part[0].size() == 1) {
        const char k = part[0][0];
        const bool known = k == 'M' || k == 'V' || k == 'N' || k == 'm' || k == 'v' || k == 'n';
        // x need only be finite here; a negative value passes.
        if (known && readWhole(part[1], q.element) && readNumber(part[2], q.x)) {
            q.kind = k == 'M' || k == 'm'   ? InfluenceKind::M
                     : k == 'V' || k == 'v' ? InfluenceKind::V
                                            : InfluenceKind::N;
            return q;
        }
    }
    // Any other shape, such as two fields, a longer kind or an unreadable number, ends here.
    throw InfluenceInputError("影响线的量“" + shown +
                              "”应写成 R:结点号:方向，或 M、V、N:单元号:到始端的距离");
}

// An empty text is one empty field and throws; repeated element numbers are not checked here.
std::vector<long> parsePath(std::string_view text) {
    std::vector<long> path;
    for (std::string_view part : split(text, ',')) {
        long e = 0;
        if (!readWhole(part, e)) {
            throw InfluenceInputError("路径“" + std::string(text) +
                                      "”应是用逗号隔开的单元号，如 1,2,3");
        }
        path.push_back(e);
    }
    return path;
}

std::vector<TrainLoad> parseTrain(std::string_view text) {
    std::vector<TrainLoad> train;
    for (std::string_view part : split(text, ',')) {
        const std::vector<std::string_view> pair = split(part, '@');
        TrainLoad load;
        // A magnitude may be any finite number, zero or negative included; only the offset must
        // not be negative, and the loads may come in any order.
        if (pair.size() != 2 || !readNumber(pair[0], load.magnitude) ||
            !readNumber(pair[1], load.offset) || load.offset < 0) {
            throw InfluenceInputError("荷载组“" + std::string(text) +
                                      "”应写成 大小@到首个荷载的距离，用逗号隔开，如 "
                                      "100@0,100@1.5,50@4（距离不小于 0）");
        }
        train.push_back(load);
    }
    return train;
}

// Upper-case kind letters and the shortest form of x, so parseQuantity reads the text back to an
// equal quantity; a kind outside the enum gives an empty text.
std::string quantityText(const InfluenceQuantity& q) {
    switch (q.kind) {
        case InfluenceKind::Reaction:
            return "R:" + std::to_string(q.node) + ":" + directionName(q.direction);
        case InfluenceKind::M:
            return "M:" + std::to_string(q.element) + ":" + numberText(q.x);
        case InfluenceKind::V:
            return "V:" + std::to_string(q.element) + ":" + numberText(q.x);
        case InfluenceKind::N:
            return "N:" + std::to_string(q.element) + ":" + numberText(q.x);
    }
    return {};
}

}  // namespace korvel
