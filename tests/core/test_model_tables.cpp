// The description of the five model tables: each column names an array of
// its own, a table's allocation reaches exactly its columns, and every cell
// of every table goes through the writer and the reader into its own place.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/expect_error.h"
#include "common/scratch_env.h"
#include "model/errors.h"
#include "model/model_tables.h"
#include "rawdata/raw_reader.h"
#include "rawdata/raw_writer.h"
#include "report/echo.h"
#include "report/report.h"

namespace korvel {
namespace {

TEST(ModelTables, EachColumnHasAnArrayOfItsOwnAndTheTableAllocatesExactlyItsColumns) {
    std::set<std::string> labels;
    for (const ModelTable& t : modelTables()) {
        for (const ModelColumn& c : t.columns) {
            EXPECT_TRUE(labels.insert(c.label()).second) << "column named twice: " << c.label();
        }
        Frame f;
        t.allocate(f, 3);
        EXPECT_EQ(t.allocatedRows(f), 3) << t.item;
        for (const ModelTable& other : modelTables()) {
            for (const ModelColumn& c : other.columns) {
                EXPECT_EQ(c.upper(f), &other == &t ? 3 : 0) << t.item << " / " << c.label();
            }
        }
    }
    // Every array of the model input is a column: the model input is its
    // two values, five counts and these arrays, and nothing else.
    EXPECT_EQ(labels.size(), 16u);
    static_assert(sizeof(ModelInput) ==
                  2 * sizeof(Value) + 5 * sizeof(double) + 16 * sizeof(Array1<Value>));
}

TEST(ModelTables, TheEndNodeIsStoredAsA16BitWholeNumber) {
    const ModelColumn& end = modelTable(ItemKind::Element).columns[1];
    ASSERT_TRUE(end.sixteenBit());
    Frame f;
    end.allocate(f, 1);
    end.set(f, 1, 2.5);  // half to even
    EXPECT_EQ(f.elemEndNode[1], 2);
    EXPECT_EQ(end.num(f, 1), 2.0);
    test::expectError<OverflowError>([&] { end.set(f, 1, 40000); }, "末端号");
}

// Two rows in every table, every cell a number of its own (table, row,
// column), written, read back and echoed: each lands in its own place.
class ModelTablesText : public test::ScratchEnvTest {};

double cell(std::size_t table, long row, std::size_t column) {
    return static_cast<double>(100 * (table + 1) + 10 * row + static_cast<long>(column) + 1);
}

std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

Frame everyCellNumbered() {
    Frame f;
    f.modulusE = 7.0;
    f.loadCaseCount = 1.0;
    for (std::size_t t = 0; t < modelTables().size(); ++t) {
        const ModelTable& table = modelTables()[t];
        f.*table.count = 2;
        table.allocate(f, 2);
        for (long i = 1; i <= 2; ++i) {
            for (std::size_t k = 0; k < table.columns.size(); ++k)
                table.columns[k].set(f, i, cell(t, i, k));
        }
    }
    return f;
}

TEST_F(ModelTablesText, EveryCellIsWrittenReadAndEchoedInItsOwnPlace) {
    const Frame f = everyCellNumbered();
    const std::string text = rawDataText(f);
    EXPECT_EQ(text,
              "\"\",\"\",\"\"\r\n7,2,2,2,1\r\n"
              "111,112,113,114\r\n121,122,123,124\r\n"
              "211,212\r\n221,222\r\n"
              "311,312\r\n321,322\r\n"
              "2\r\n411,412,413,414\r\n421,422,423,424\r\n"
              "2\r\n511,512,513,514\r\n521,522,523,524\r\n");
    // The line of each table's first row in the text above.
    constexpr long kFirstLines[] = {3, 5, 7, 10, 13};
    Frame back;
    RecordLines lines;
    giandata(back, text, lines);
    for (std::size_t t = 0; t < modelTables().size(); ++t) {
        const ModelTable& table = modelTables()[t];
        EXPECT_EQ(back.*table.count, 2) << table.item;
        const long first = kFirstLines[t];
        EXPECT_EQ(lines.of(table.kind), (std::vector<long>{first, first + 1})) << table.item;
        for (long i = 1; i <= 2; ++i) {
            for (std::size_t k = 0; k < table.columns.size(); ++k)
                EXPECT_EQ(table.columns[k].num(back, i), cell(t, i, k)) << table.item;
        }
    }
    // The echo's second row of each table: the row number in 11 characters,
    // each value in 25.
    Report report;
    IOMJS(back, report);
    const std::string echo = report.text();
    for (std::size_t t = 0; t < modelTables().size(); ++t) {
        std::string row = padded(" 2", 11);
        for (std::size_t k = 0; k < modelTables()[t].columns.size(); ++k)
            row += padded(" " + std::to_string(static_cast<long>(cell(t, 2, k))), 25);
        EXPECT_NE(echo.find(row + "\r\n"), std::string::npos) << row;
    }
}

}  // namespace
}  // namespace korvel
