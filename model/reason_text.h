// Small text helpers for the reasons of analysis errors: numbers as the
// user typed them ("7", "2.5"), and the place of a node's degrees of freedom.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace korvel {

// A number for an error reason: whole numbers without a decimal point,
// others with up to 15 significant digits.
inline std::string reasonNumber(double x) {
    if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 1e15) {
        return std::to_string(static_cast<long long>(x));
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return buf;
}

// Reason for a node or element number outside 1..count: `head` says where
// it stands and what it is ("单元 3 的始端号 7"), `what` names the kind of
// number ("结点号") and `countName` the count it exceeds ("结点总数").
inline std::string outsideCountReason(const std::string& head, double number, const char* what,
                                      const char* countName, double count) {
    if (number >= 1) return head + " 超出" + countName + " " + reasonNumber(count);
    return head + " 不是有效的" + what + "（应为 1～" + reasonNumber(count) + "）";
}

// Reason for an element end whose node number lies outside 1..nodeCount.
inline std::string badElementNodeReason(long e, bool start, double node, double nodeCount) {
    const std::string head =
        "单元 " + std::to_string(e) + (start ? " 的始端号 " : " 的末端号 ") + reasonNumber(node);
    return outsideCountReason(head, node, "结点号", "结点总数", nodeCount);
}

}  // namespace korvel
