// The guided input refuses a count with the limit and the reason of the raw
// data reader (rawdata/count_limits.h): a count that one road refuses, the
// other refuses alike.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "common/case_printer.h"
#include "common/example_model.h"
#include "gui_helpers.h"
#include "guided_road.h"
#include "model/errors.h"
#include "rawdata/count_limits.h"
#include "rawdata/raw_reader.h"

namespace korvel::test {
namespace {

using test::PrintTo;

struct LimitCase {
    const char* name;
    ItemKind kind;
    QString guidedName;  // the count's name in the guided refusal
    int step;            // the panel that takes the count
    QString field;       // its field
    QString button;      // the button that confirms it ("确定" of the control data otherwise)
    std::size_t line;    // the example's line that holds the count, and its field
    std::size_t column;
};

// The raw data reader's reason for the example with the count typed as `count`.
std::string readerReason(const LimitCase& c, const std::string& count) {
    std::vector<std::string> lines = kExampleLines;
    std::string& line = lines.at(c.line - 1);
    if (c.line == 2) {
        std::vector<std::string> fields = {"200", "2", "3", "6", "1"};
        fields.at(c.column - 1) = count;
        line = fields[0] + "," + fields[1] + "," + fields[2] + "," + fields[3] + "," + fields[4];
    } else {
        line = count;
    }
    Frame f;
    try {
        giandata(f, joined(lines, "\r\n"));
    } catch (const FormatError& e) {
        return e.what();
    }
    return "read";
}

class GuidedCountLimit : public GuidedTest, public testing::WithParamInterface<LimitCase> {
  protected:
    // The guided input's refusal of `count`.
    QString refusal(const QString& count) {
        const LimitCase& c = GetParam();
        if (c.step == 1) {
            confirm();
            fill(c.field, count);
            dialogs.answer(MsgAnswer::Yes);
            dialogs.answer(MsgAnswer::Ok);
            confirm();
        } else {
            walkTo(c.step);
            fill(c.field, count);
            dialogs.answer(MsgAnswer::Yes);
            dialogs.answer(MsgAnswer::Ok);
            click(w, c.button);
        }
        return lastMessage().prompt;
    }
};

// Just outside its limits, a count is refused by the guided input and the
// reader with the same reason after the count's name.
TEST_P(GuidedCountLimit, RefusesWithTheReadersLimitAndReason) {
    const LimitCase& c = GetParam();
    const CountLimit limit = countLimit(c.kind);
    const long n = limit.least > 0 ? limit.least - 1 : limit.most + 1;
    const std::string count = std::to_string(n);
    const std::string reason = countOutsideReason(count, limit);
    const std::string read = readerReason(c, count);
    ASSERT_GE(read.size(), reason.size()) << read;
    EXPECT_EQ(read.substr(read.size() - reason.size()), reason);
    EXPECT_EQ(refusal(QString::fromStdString(count)),
              c.guidedName + QString::fromStdString(reason) + QStringLiteral("，请检查您的输入！"));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, GuidedCountLimit,
    testing::Values(LimitCase{"elements", ItemKind::Element, QStringLiteral("单元总数"), 1,
                              arrayName("t2", 1), QString(), 2, 2},
                    LimitCase{"nodes", ItemKind::Node, QStringLiteral("结点总数"), 1,
                              arrayName("t2", 2), QString(), 2, 3},
                    LimitCase{"constraints", ItemKind::Constraint, QStringLiteral("约束条件总数"),
                              1, arrayName("t2", 3), QString(), 2, 4},
                    LimitCase{"nodal_loads", ItemKind::NodalLoad, QStringLiteral("结点载荷数"), 6,
                              arrayName("T6", 0), QStringLiteral("Comyes2"), 14, 1},
                    LimitCase{"member_loads", ItemKind::MemberLoad, QStringLiteral("非结点载荷数"),
                              7, arrayName("T7", 0), QStringLiteral("Comyes1"), 16, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::test
