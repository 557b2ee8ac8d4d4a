// The rules that the model input must meet before a computation can solve
// it, one function per rule. Each throws the computation's typed error with
// its reason and the row it names (ErrorPlace). The computation calls them
// where it uses the values; the live reading of a raw data text calls them
// row by row while the text is typed, so that both word a fault alike.
//
// Counts are parameters, not read from the frame: the live reading holds
// only the rows typed so far and checks them against the counts typed.
#pragma once

#include <cstdint>
#include <optional>

#include "model/frame.h"
#include "model/member_load_kind.h"

namespace korvel {

// The node at the start (start = true) or the end of element e, a whole
// number within 1..nodeCount. Throws IndexError placed at the element.
long checkedElementNode(const Frame& f, long e, bool start, double nodeCount);

// 3 × the end node of element e in 16-bit arithmetic, as the numbering
// takes it. Throws OverflowError beyond 16 bits.
std::int16_t endNodeTriple(const Frame& f, long e);

// The elastic modulus E must be greater than 0.
void checkModulus(const Frame& f);

// The area and the moment of inertia of element e must be greater than 0:
// a section without either gives no stiffness, or a negative one.
void checkElementSection(const Frame& f, long e);
// Its two halves, for the live reading, which places each at its field.
void checkElementArea(const Frame& f, long e);
void checkElementInertia(const Frame& f, long e);

// Length of element e from node s to node t. Throws DivisionByZeroError
// when the two nodes coincide, OverflowError beyond a double.
double checkedElementLength(const Frame& f, long e, long s, long t);

// The degree of freedom of constraint row `row` within 1..dofCount. Throws
// (placed at the row) for a code that is not whole, whose direction digit
// is not 1, 2 or 3, or whose degree of freedom lies outside 1..dofCount.
long constraintRowDof(const Frame& f, long row, long dofCount);

// kLargeNumber × the prescribed displacement of constraint row `row`;
// OverflowError beyond a double.
double supportLoad(const Frame& f, long row);

// The entry 3n - 3 + dir of the load vector for nodal-load row i (dir 1 X,
// 2 Y, 3 rotation), within 1..3 × nodeCount; IndexError otherwise.
long nodalLoadEntry(const Frame& f, long i, int dir, double nodeCount);

// The element that member-load row i loads, within 1..elementCount.
long loadedElement(const Frame& f, long i, double elementCount);

// The kind of member-load row i; its type code must be 1 to 4.
MemberLoadKind memberLoadKind(const Frame& f, long i);

// The number of load cases, converted to 16 bits as the driver counts them.
std::int16_t loadCases(const Frame& f);

}  // namespace korvel
