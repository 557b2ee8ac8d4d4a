/*
 * Checks the model input one rule at a time: each function reads a value of the frame, tests it
 * against counts passed in, and on failure throws a typed error whose Chinese reason names the
 * value and whose ErrorPlace names the element or row. Indices must pass wholeIndex and lie within
 * 1..count. Derived values, the element length and the support load, are also checked for being
 * finite through checkedFinite wrapped in placed(). The functions keep no state between calls.
 */
#include "model/model_checks.h"

#include <cmath>
#include <string>

#include "model/constraint_code.h"
#include "model/errors.h"
#include "model/numeric.h"
#include "model/reason_text.h"

namespace korvel {

namespace {

std::string elementWhat(long e, const char* what) {
    return "单元 " + std::to_string(e) + " 的" + what;
}

// "约束条件第 4 行（代码 52）"
std::string constraintHead(long row, double code) {
    return "约束条件第 " + std::to_string(row) + " 行（代码 " + reasonNumber(code) + "）";
}

// x > 0 is false for NaN, zero and negatives, so all three are refused.
void checkPositive(const Value& v, long e, const char* what) {
    const double x = v.num();
    if (x > 0) return;
    throw ComputationError(elementWhat(e, what) + " " + reasonNumber(x) + " 须大于 0",
                           ErrorPlace::atElement(e));
}

}  // namespace

long checkedElementNode(const Frame& f, long e, bool start, double nodeCount) {
    // The end node is a 16-bit column and the start node a Value; both are checked as doubles.
    const double node = start ? f.elemStartNode[e].num() : f.elemEndNode[e];
    const std::optional<long> n = wholeIndex(node);
    if (n && *n >= 1 && *n <= nodeCount) return *n;
    throw IndexError(badElementNodeReason(e, start, node, nodeCount), ErrorPlace::atElement(e));
}

std::int16_t endNodeTriple(const Frame& f, long e) {
    const int node = f.elemEndNode[e];
    // The product is formed in int, where 3 × any 16-bit value fits, then range-checked: end node
    // 11000 gives 33000 and throws.
    const int triple = 3 * node;
    if (triple > 32767 || triple < -32768) {
        throw OverflowError("单元 " + std::to_string(e) + " 的末端号 " + std::to_string(node) +
                                " 乘以 3 得 " + std::to_string(triple) + "，超出 16 位整数范围",
                            ErrorPlace::atElement(e));
    }
    return static_cast<std::int16_t>(triple);
}

void checkModulus(const Frame& f) {
    const double modulus = f.modulusE.num();
    if (modulus > 0) return;
    throw ComputationError("弹模E " + reasonNumber(modulus) + " 须大于 0");
}

void checkElementArea(const Frame& f, long e) { checkPositive(f.elemArea[e], e, "面积"); }

void checkElementInertia(const Frame& f, long e) { checkPositive(f.elemInertia[e], e, "惯性矩"); }

void checkElementSection(const Frame& f, long e) {
    checkElementArea(f, e);
    checkElementInertia(f, e);
}

double checkedElementLength(const Frame& f, long e, long s, long t) {
    const double dx = f.nodeX[t].num() - f.nodeX[s].num();
    const double dy = f.nodeY[t].num() - f.nodeY[s].num();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) {
        throw DivisionByZeroError("单元 " + std::to_string(e) + " 长度为零（两端结点重合）",
                                  ErrorPlace::atElement(e));
    }
    // An infinite or NaN length goes to checkedFinite; placed() gives its error the element when
    // the error carries no place.
    if (!std::isfinite(length)) {
        placed(ErrorPlace::atElement(e), [&] { checkedFinite(length, elementWhat(e, "长度")); });
    }
    return length;
}

long constraintRowDof(const Frame& f, long row, long dofCount) {
    const ErrorPlace place = ErrorPlace::atConstraint(row);
    const double code = f.supportCode[row].num();
    const std::optional<long> c = wholeIndex(code);
    if (!c) throw IndexError(constraintHead(row, code) + "不是有效的约束代码", place);
    // A positive code names its direction in the last digit; a code of 0 or
    // less names no node, which the degree of freedom below says.
    const ConstraintCode held = ConstraintCode::of(*c);
    // Example: code 24 has digit 4 and throws here; code 21 passes and gives degree of freedom 3·2
    // − 3 + 1 = 4.
    if (*c > 0 && !held.namesDirection()) {
        throw ComputationError(constraintHead(row, code) + "的方向数字 " +
                                   std::to_string(held.direction) +
                                   " 不是 1（X）、2（Y）或 3（转角）",
                               place);
    }
    // A code of 0 or less reaches here: −5 splits into node 0 and digit −5, so dof is −8 and falls
    // to the last throw.
    const long dof = held.dof();
    if (dof >= 1 && dof <= dofCount) return dof;
    const std::string target = constraintHead(row, code) + "指向的自由度 " + std::to_string(dof);
    // Code 71 with dofCount 18 gives 19, which gets the message naming the count.
    if (dof > dofCount) {
        throw IndexError(target + " 超出总自由度数 " + std::to_string(dofCount), place);
    }
    throw IndexError(target + " 不是有效的自由度", place);
}

double supportLoad(const Frame& f, long row) {
    // Overflows for a displacement beyond about 1.8E+286, since a double tops out near 1.8E+308.
    const double entry = kLargeNumber * f.supportDisp[row].num();
    if (!std::isfinite(entry)) {
        placed(ErrorPlace::atConstraint(row), [&] {
            checkedFinite(entry, "约束条件第 " + std::to_string(row) + " 行的支座位移乘以 1E+22");
        });
    }
    return entry;
}

long nodalLoadEntry(const Frame& f, long i, int dir, double nodeCount) {
    const double node = f.nodalLoadNode[i].num();
    // The range is that of the load-vector entry, 1..3·nodeCount: node 2 with dir 3 gives 6,
    // allowed when nodeCount is at least 2.
    const std::optional<long> k = wholeIndex(3 * node - 3 + dir);
    if (k && *k >= 1 && *k <= 3 * nodeCount) return *k;
    const std::string head =
        "结点荷载第 " + std::to_string(i) + " 行的结点号 " + reasonNumber(node);
    throw IndexError(outsideCountReason(head, node, "结点号", "结点总数", nodeCount),
                     ErrorPlace::atNodalLoad(i));
}

long loadedElement(const Frame& f, long i, double elementCount) {
    const double elem = f.memberLoadElem[i].num();
    const std::optional<long> e = wholeIndex(elem);
    if (e && *e >= 1 && *e <= elementCount) return *e;
    const std::string head =
        "非结点荷载第 " + std::to_string(i) + " 行的单元号 " + reasonNumber(elem);
    throw IndexError(outsideCountReason(head, elem, "单元号", "单元总数", elementCount),
                     ErrorPlace::atMemberLoad(i));
}

MemberLoadKind memberLoadKind(const Frame& f, long i) {
    const double type = f.memberLoadType[i].num();
    // ofType compares exactly, so 1.5 and 5 are refused alike.
    if (const std::optional<MemberLoadKind> kind = MemberLoadKind::ofType(type)) return *kind;
    throw ComputationError(
        "非结点荷载第 " + std::to_string(i) + " 行的受载类型 " + reasonNumber(type) + " 不是 1～4",
        ErrorPlace::atMemberLoad(i));
}

std::int16_t loadCases(const Frame& f) { return toInt16(f.loadCaseCount.num(), "荷载情况数"); }

}  // namespace korvel
