// A correction in the review that changes no field changes nothing: the
// list row keeps its texts and the model its values, whatever the type
// pickers showed before the row was clicked.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <ostream>
#include <string>

#include "rawdata/raw_writer.h"
#include "test_review_fixture.h"

namespace korvel::test {
namespace {

struct UnchangedCase {
    const char* name;
    int list, position;
    friend void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.name; }
};

class UnchangedCorrectionTest : public FilledReviewTest,
                                public ::testing::WithParamInterface<UnchangedCase> {
  protected:
    // Every list row with its key, text and sub-items.
    QStringList allRows() {
        QStringList rows;
        for (int n = 0; n < 7; ++n) {
            for (int i = 0; i < list(n).topLevelItemCount(); ++i) {
                const QTreeWidgetItem& item = *list(n).topLevelItem(i);
                rows << QStringLiteral("%1|%2|%3|%4")
                            .arg(n)
                            .arg(key(item), item.text(0), subItems(item).join(QLatin1Char('|')));
            }
        }
        return rows;
    }
    // Every model value the lists store, as the raw data writer spells them.
    std::string model() { return rawDataText(w->document().frame()); }
};

TEST_P(UnchangedCorrectionTest, ModifyWithoutAChangeKeepsListAndModel) {
    const UnchangedCase& c = GetParam();
    openReview();
    // The pickers show some other type than the rows' own, as after
    // looking through the pictures.
    w->ICombo1->setCurrentIndex(2);
    w->ICombo2->setCurrentIndex(0);
    const QStringList rowsBefore = allRows();
    const std::string modelBefore = model();
    w->lists().seelist(c.list);
    clickRow(c.list, c.position);
    ASSERT_TRUE(control<QPushButton>(w, "Comcleck", 2).isEnabled());
    click(w, arrayName("Comcleck", 2));
    EXPECT_EQ(allRows(), rowsBefore);
    EXPECT_EQ(model(), modelBefore);
    EXPECT_EQ(dialogs.messages.size(), 1u) << "only the check's message";
}

INSTANTIATE_TEST_SUITE_P(Review, UnchangedCorrectionTest,
                         ::testing::Values(UnchangedCase{"title", 0, 1},
                                           UnchangedCase{"control_data", 1, 1},
                                           UnchangedCase{"member_with_exponent_texts", 2, 1},
                                           UnchangedCase{"member_plain_texts", 2, 2},
                                           UnchangedCase{"node", 3, 3},
                                           UnchangedCase{"support_of_type_1", 4, 1},
                                           UnchangedCase{"support_of_type_2_node_with_blank", 4, 2},
                                           UnchangedCase{"nodal_load", 5, 1},
                                           UnchangedCase{"member_load_of_type_4", 6, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::test
