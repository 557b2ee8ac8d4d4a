// Faults in the data stop the numerical core with a typed error whose reason
// names the element, node, row or field at fault.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "common/case_printer.h"
#include "common/frame_builder.h"

namespace korvel {
namespace {

using test::PrintTo;

using test::FrameBuilder;

// A cantilever of two elements along X, fixed at node 1.
FrameBuilder cantilever() {
    // Three nodes at x = 0, 3 and 6 give 9 degrees of freedom. The expected messages count a
    // support added after fix(1) as constraint row 4, and an added element as element 3.
    return FrameBuilder(2.1e8)
        .node(0, 0)
        .node(3, 0)
        .node(6, 0)
        .element(1, 2, 0.01, 3e-4)
        .element(2, 3, 0.01, 3e-4)
        .fix(1);
}

// Computation matches any ComputationError, so the cases that use it check only the reason text.
enum class Kind { Index, Overflow, DivisionByZero, NotANumber, Computation };

// Tests the dynamic type through the base-class reference caught in the test, so a derived error
// matches its own kind, and Computation matches any kind.
bool isKind(const ComputationError& e, Kind kind) {
    switch (kind) {
        case Kind::Index:
            return dynamic_cast<const IndexError*>(&e) != nullptr;
        case Kind::Overflow:
            return dynamic_cast<const OverflowError*>(&e) != nullptr;
        case Kind::DivisionByZero:
            return dynamic_cast<const DivisionByZeroError*>(&e) != nullptr;
        case Kind::NotANumber:
            return dynamic_cast<const NotANumberError*>(&e) != nullptr;
        case Kind::Computation:
            return true;
    }
    return false;
}

struct FailureCase {
    const char* name;
    std::function<Frame()> frame;
    Kind kind;
    const char* reason;  // a fragment the reason must contain
};
class CoreFailure : public testing::TestWithParam<FailureCase> {};

// An exception that is not a ComputationError is not caught here and is left for gtest to report.
// The FAIL after analyse marks a frame that raised nothing.
TEST_P(CoreFailure, StopsWithTheRightErrorAndPlace) {
    Frame f = GetParam().frame();
    try {
        test::analyse(f);
        FAIL() << "no error";
    } catch (const ComputationError& e) {
        // typeid on the caught reference names the dynamic type, so a wrong kind shows which error
        // came instead.
        EXPECT_TRUE(isKind(e, GetParam().kind)) << typeid(e).name() << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
}

// Every element joins nodes 1 and 2, so only their number matters; 32768 is one past the largest
// 16-bit signed count, 32767.
Frame manyElements(int count) {
    FrameBuilder b(2.1e8);
    b.node(0, 0).node(4, 0).fix(1);
    for (int i = 0; i < count; ++i) b.element(1, 2, 0.01, 3e-4);
    return b.build();
}

Frame textField() {
    Frame f = cantilever().nodalLoad(3, 0, -10, 0).build();
    // Index 1 is the first nodal load row, whose Y load is now text. The label given with the text
    // is what the NotANumber reason must quote.
    f.nodalLoadPY[1] = Value::fromText("abc", "第 9 行第 3 个字段");
    return f;
}

// Degree of freedom numbers follow (node - 1) * 3 + direction. Code 52 gives (5 - 1) * 3 + 2 = 14,
// which is above 9, and code 0 gives (0 - 1) * 3 + 0 = -3. The zero-length case adds node 4 at (6,
// 0), where node 3 already lies. In the unheld-node cases, node 4 at (9, 9) has no element or
// support, so its diagonal stays zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreFailure,
    testing::Values(
        FailureCase{"zero_length_element",
                    [] { return cantilever().node(6, 0).element(3, 4, 0.01, 3e-4).build(); },
                    Kind::DivisionByZero, "单元 3 长度为零（两端结点重合）"},
        FailureCase{"node_held_by_nothing", [] { return cantilever().node(9, 9).build(); },
                    Kind::DivisionByZero, "刚度为零：没有单元连接也没有约束"},
        FailureCase{"node_held_by_nothing_is_named", [] { return cantilever().node(9, 9).build(); },
                    Kind::DivisionByZero, "结点 4 的"},
        FailureCase{"constraint_beyond_the_dofs", [] { return cantilever().support(52).build(); },
                    Kind::Index, "约束条件第 4 行（代码 52）指向的自由度 14 超出总自由度数 9"},
        FailureCase{"constraint_before_the_first_dof",
                    [] { return cantilever().support(0).build(); }, Kind::Index,
                    "约束条件第 4 行（代码 0）指向的自由度 -3 不是有效的自由度"},
        // Numbers too large to be subscripts at all are named like any other
        // number outside its range.
        FailureCase{"element_node_beyond_every_subscript",
                    [] { return cantilever().element(1e20, 3, 0.01, 3e-4).build(); }, Kind::Index,
                    "单元 3 的始端号 1e+20 超出结点总数 3"},
        FailureCase{"constraint_code_beyond_every_subscript",
                    [] { return cantilever().support(-1e20).build(); }, Kind::Index,
                    "约束条件第 4 行（代码 -1e+20）不是有效的约束代码"},
        FailureCase{"nodal_load_node_beyond_every_subscript",
                    [] { return cantilever().nodalLoad(1e20, 1, 0, 0).build(); }, Kind::Index,
                    "结点荷载第 1 行的结点号 1e+20 超出结点总数 3"},
        FailureCase{"member_load_element_beyond_every_subscript",
                    [] { return cantilever().memberLoad(1e20, 4, -1, 3).build(); }, Kind::Index,
                    "非结点荷载第 1 行的单元号 1e+20 超出单元总数 2"},
        FailureCase{"more_elements_than_a_16_bit_counter", [] { return manyElements(32768); },
                    Kind::Overflow, "单元总数"},
        FailureCase{"field_kept_as_text", textField, Kind::NotANumber, "第 9 行第 3 个字段"},
        FailureCase{"coordinates_beyond_double_range",
                    [] {
                        // The ends are 2e200 apart, and squaring that for the length gives 4e400,
                        // beyond the largest double, so the length computation overflows.
                        return FrameBuilder(1)
                            .node(-1e200, 0)
                            .node(1e200, 0)
                            .element(1, 2, 1, 1)
                            .fix(1)
                            .build();
                    },
                    Kind::Overflow, "单元 1 的长度"},
        // EA/L = 1E+308 from each element: node 2's X diagonal sums to 2E+308.
        FailureCase{"stiffness_sum_beyond_double_range",
                    [] {
                        // E = 1e307 with A = 10 and L = 1 gives EA/L = 1e308. Node 2's X is degree
                        // of freedom (2 - 1) * 3 + 1 = 4, and its sum overflows only when element
                        // 2 is added.
                        return FrameBuilder(1e307)
                            .node(0, 0)
                            .node(1, 0)
                            .node(2, 0)
                            .element(1, 2, 10, 1e-10)
                            .element(2, 3, 10, 1e-10)
                            .fix(1)
                            .nodalLoad(3, 1, 0, 0)
                            .build();
                    },
                    Kind::Overflow, "单元 2 叠加进总刚度矩阵（第 4 行第 4 列）"},
        // A section without area or moment of inertia, or a negative one,
        // would give no stiffness or a negative one.
        FailureCase{"area_zero", [] { return cantilever().element(2, 3, 0, 3e-4).build(); },
                    Kind::Computation, "单元 3 的面积 0 须大于 0"},
        FailureCase{"inertia_negative",
                    [] { return cantilever().element(2, 3, 0.01, -0.8).build(); },
                    Kind::Computation, "单元 3 的惯性矩 -0.8 须大于 0"},
        FailureCase{
            "modulus_zero",
            [] { return FrameBuilder(0).node(0, 0).node(3, 0).element(1, 2, 1, 1).fix(1).build(); },
            Kind::Computation, "弹模E 0 须大于 0"},
        FailureCase{"constraint_direction_digit_4", [] { return cantilever().support(14).build(); },
                    Kind::Computation,
                    "约束条件第 4 行（代码 14）的方向数字 4 不是 1（X）、2（Y）或 3（转角）"},
        FailureCase{"constraint_direction_digit_0", [] { return cantilever().support(20).build(); },
                    Kind::Computation,
                    "约束条件第 4 行（代码 20）的方向数字 0 不是 1（X）、2（Y）或 3（转角）"},
        FailureCase{"settlement_beyond_double_range",
                    [] { return cantilever().support(32, 1e300).build(); }, Kind::Overflow,
                    "约束条件第 4 行的支座位移"},
        FailureCase{"member_load_beyond_double_range",
                    [] { return cantilever().memberLoad(2, 4, -8e307, 3).build(); }, Kind::Overflow,
                    "非结点荷载第 1 行（单元 2）的固端力"},
        // Each row alone is representable; their sum in element 2 is not.
        FailureCase{"member_loads_adding_up_beyond_double_range",
                    [] {
                        // The expected reason names row 2, so the overflow must be reported when
                        // row 2's fixed-end forces join those of row 1.
                        return cantilever()
                            .memberLoad(2, 4, -1.5e308, 1)
                            .memberLoad(2, 4, -1.5e308, 1)
                            .build();
                    },
                    Kind::Overflow, "非结点荷载第 2 行（单元 2）的固端力"},
        FailureCase{
            "member_load_type_not_1_to_4",
            [] { return cantilever().memberLoad(1, 4, -1, 3).memberLoad(2, 0, -1, 3).build(); },
            Kind::Computation, "非结点荷载第 2 行的受载类型 0 不是 1～4"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
