// The state of one frame in groups of their own lifetime: the model input
// and every analysis value, which resetAll clears group by group, and the
// heading texts. One Frame lives per main window (and one per korvel-batch
// run); the analysis procedures are free functions over it, named and
// ordered as the analysis runs. The window's own flags are the window's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/array.h"
#include "model/value.h"

namespace korvel {

// The large number written into the diagonal of a restrained degree of
// freedom and multiplied by its prescribed displacement into the load vector.
inline constexpr double kLargeNumber = 1e22;

// What loadVector and fixedEndForces hold at this point of a load case
// (model/solved_values.h names them for their readers).
enum class LoadVectorHolds : unsigned char { Nothing, Loads, Displacements };
enum class EndForcesHold : unsigned char { Nothing, FixedEndForces, MemberEndForces };

// Filled by the raw data reader or the guided input, read by the analysis.
struct ModelInput {
    Value modulusE;              // 弹模E, one value for all elements
    double elementCount = 0;     // 单元总数
    double nodeCount = 0;        // 结点总数
    double constraintCount = 0;  // 约束条件总数
    Value loadCaseCount;         // 荷载情况 (kept as read)
    double nodalLoadCount = 0;   // 结点荷载
    double memberLoadCount = 0;  // 非结点荷载

    Array1<Value> elemStartNode{"始端号"};
    Array1<std::int16_t> elemEndNode{"末端号"};
    Array1<Value> elemArea{"面积"};
    Array1<Value> elemInertia{"惯性矩"};
    Array1<Value> nodeX{"X坐标"};
    Array1<Value> nodeY{"Y坐标"};
    Array1<Value> supportCode{"结点及支座类型"};
    Array1<Value> supportDisp{"支座位移"};
    Array1<Value> nodalLoadNode{"受载结点号"};
    Array1<Value> nodalLoadPX{"PX"};
    Array1<Value> nodalLoadPY{"PY"};
    Array1<Value> nodalLoadPM{"PM"};
    Array1<Value> memberLoadElem{"受载单元号"};
    Array1<Value> memberLoadType{"受载类型"};
    Array1<Value> memberLoadValue{"受载大小"};
    Array1<Value> memberLoadDist{"荷载到始端距离"};
};

// Written and read only by the analysis; every array is allocated afresh by
// the step that first writes it. What belongs to one element (its length,
// direction cosines, stiffness coefficients and matrix) is no part of it:
// model/element.h returns those as values to the procedure that asks.
struct AnalysisValues {
    double dofCount = 0;
    Array2<double> locationVectors{"单元定位向量"};  // (k = 1..6, e)
    Array1<double> columnTop{"列顶行号"};
    Array1<double> columnHeight{"列高"};
    Array1<std::int16_t> diagAddress{"对角元地址"};
    double profileLength = 0;
    Array1<double> globalStiffness{"总刚度矩阵"};
    double failedPivot = 0;  // the degree of freedom whose pivot stopped LDLT, 0 if none
    Array1<double> loadVector{"荷载向量"};    // the loads; after SLVEQ the displacements
    Array2<double> fixedEndForces{"固端力"};  // (k = 1..6, e); after COTF the end forces
    LoadVectorHolds loadVectorHolds = LoadVectorHolds::Nothing;
    EndForcesHold fixedEndForcesHold = EndForcesHold::Nothing;
};

// The three heading texts (title, number, time). In the GUI they are the
// texts of the title boxes T1(0..2), which the window keeps in step; they
// belong to the window, so resetAll leaves them.
struct HeadingTexts {
    std::array<std::string, 3> headingTexts;
};

// Members belong to one of the groups, never to Frame itself, so that
// resetAll, which assigns each group afresh, cannot miss one.
struct Frame : ModelInput, AnalysisValues, HeadingTexts {};

static_assert(sizeof(Frame) == sizeof(ModelInput) + sizeof(AnalysisValues) + sizeof(HeadingTexts),
              "a member of Frame belongs in one of its groups");

// Empties the model and the analysis values.
void resetAll(Frame& f);

// Allocate the arrays of one table of the model input over 1..n, all zero
// (the columns of model/model_tables.h).
void allocateElements(Frame& f, long n);
void allocateNodes(Frame& f, long n);
void allocateConstraints(Frame& f, long n);
void allocateNodalLoads(Frame& f, long n);
void allocateMemberLoads(Frame& f, long n);

}  // namespace korvel
