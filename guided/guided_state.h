// Where the guided input stands: the step that "确定" reached, the table
// whose rows "下一个" enters, and the types picked in the two type pickers.
// The rows entered so far are the document's (FrameDocument::enteredRows).
#pragma once

#include <optional>

#include "review/data_table.h"

namespace korvel {

struct GuidedState {
    GuidedStep step = GuidedStep::Title;
    // The table whose rows "下一个" enters; none before the first table of
    // rows opens and while a load panel waits for its count.
    std::optional<DataTable> rowsOf;
    int supportType = 0;  // the support type picked in ICombo1, 1..3; 0 while none was
    int loadType = 0;     // the member-load type picked in ICombo2, 1..4; 0 while none was

    // Whether the type of table `d` was picked (true for a table without types).
    bool typePicked(const TableDescriptor& d) const {
        if (d.table == DataTable::Supports) return supportType != 0;
        if (d.table == DataTable::MemberLoads) return loadType != 0;
        return true;
    }
};

}  // namespace korvel
