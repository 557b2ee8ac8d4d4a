#include "model/frame.h"

namespace korvel {

void resetAll(Frame& f) {
    static_cast<ModelInput&>(f) = ModelInput{};
    static_cast<AnalysisValues&>(f) = AnalysisValues{};
}

void allocateElements(Frame& f, long n) {
    f.elemStartNode.allocate(n);
    f.elemEndNode.allocate(n);
    f.elemArea.allocate(n);
    f.elemInertia.allocate(n);
}

void allocateNodes(Frame& f, long n) {
    f.nodeX.allocate(n);
    f.nodeY.allocate(n);
}

void allocateConstraints(Frame& f, long n) {
    f.supportCode.allocate(n);
    f.supportDisp.allocate(n);
}

void allocateNodalLoads(Frame& f, long n) {
    f.nodalLoadNode.allocate(n);
    f.nodalLoadPX.allocate(n);
    f.nodalLoadPY.allocate(n);
    f.nodalLoadPM.allocate(n);
}

void allocateMemberLoads(Frame& f, long n) {
    f.memberLoadElem.allocate(n);
    f.memberLoadType.allocate(n);
    f.memberLoadValue.allocate(n);
    f.memberLoadDist.allocate(n);
}

}  // namespace korvel
