/*
 * Clears a frame group by group and allocates each table of the model input through its column
 * list in model/model_tables.h, so every column of a table gets the same rows 1..n.
 */
#include "model/frame.h"

#include "model/model_tables.h"

namespace korvel {

void resetAll(Frame& f) {
    static_cast<ModelInput&>(f) = ModelInput{};
    static_cast<AnalysisValues&>(f) = AnalysisValues{};
}

void allocateElements(Frame& f, long n) { modelTable(ItemKind::Element).allocate(f, n); }

void allocateNodes(Frame& f, long n) { modelTable(ItemKind::Node).allocate(f, n); }

void allocateConstraints(Frame& f, long n) { modelTable(ItemKind::Constraint).allocate(f, n); }

void allocateNodalLoads(Frame& f, long n) { modelTable(ItemKind::NodalLoad).allocate(f, n); }

void allocateMemberLoads(Frame& f, long n) { modelTable(ItemKind::MemberLoad).allocate(f, n); }

}  // namespace korvel
