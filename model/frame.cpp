#include "model/frame.h"

namespace korvel {

void resetAll(Frame& f) {
    f.modulusE = 0.0;
    f.elementCount = 0;
    f.nodeCount = 0;
    f.constraintCount = 0;
    f.loadCaseCount = 0.0;
    f.dofCount = 0;
    f.nodalLoadCount = 0;
    f.memberLoadCount = 0;
    f.maxColumnHeight = 0;
    f.profileLength = 0;
    f.elemLength = f.elemCos = f.elemSin = 0;
    f.coefEA = f.coef12EI = f.coef6EI = f.coef4EI = 0;
    f.failedPivot = 0;

    f.elemStartNode.reset();
    f.elemEndNode.reset();
    f.elemArea.reset();
    f.elemInertia.reset();
    f.nodeX.reset();
    f.nodeY.reset();
    f.supportCode.reset();
    f.supportDisp.reset();
    f.locationVectors.reset();
    f.supportNodeText.reset();
    f.columnTop.reset();
    f.columnHeight.reset();
    f.diagAddress.reset();
    f.elemStiffness.reset();
    f.globalStiffness.reset();
    f.factorTemp.reset();
    f.loadVector.reset();
    f.nodalLoadPX.reset();
    f.nodalLoadPY.reset();
    f.nodalLoadPM.reset();
    f.fixedEndForces.reset();
    f.memberLoadElem.reset();
    f.memberLoadType.reset();
    f.memberLoadValue.reset();
    f.memberLoadDist.reset();
    f.nodalLoadNode.reset();

    f.rawDataSaved = false;
    f.resultsSaved = 0;
    f.loadTypeChoice = 0;
    f.supportTypeChoice = 0;
    f.pickedListIndex = 0;
    f.pickedRow = 0;
    f.wizardPage = 0;
    f.dataValid = 0;
    f.activeListKey.clear();
    f.entryCounters.fill(0);
    f.memberLoadEntryCount = 0;
}

}  // namespace korvel
