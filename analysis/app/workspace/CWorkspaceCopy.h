#pragma once
// What the workspace's Copy takes from a tree node: the copy buffers (measurements,
// and for a project or its results the report information and the results) and the
// plain text for other programs. Widget-free: the node comes in by kind, value, the
// value of its parent and its text.
//
//     CWorkspaceCopy::Node node{NODE_PROJECT, 0, 0, "Project1 - ..."};
//     if (CWorkspaceCopy::Fill(doc, node, list, info, calc) == CWorkspaceCopy::copyProject)
//         text = CWorkspaceCopy::Text(list, &info, &calc);
#include <QString>

#include "analysis/app/workspace/CMultiTree.h"

class CCalc;
class CPowerDataList;
class CReportInfo;
class CVantoraDoc;

class CWorkspaceCopy {
public:
    // One node of the tree as Copy and the drag see it.
    struct Node {
        int nKind = NODE_NONE;
        quint64 nValue = 0;   // view id, list id or list position
        quint64 nParent = 0;  // a measurement: the value of its table node
        QString sText;
    };
    // What a node copies.
    enum Part {
        copyNothing,      // nothing changed
        copyMeasurements, // the list only
        copyProject       // the list, the report information and the results
    };

    // Fills the buffers for the node of doc. A result node titles the copied sound-power
    // spectrum "<project> - Results"; the project's own spectrum stays as it is.
    // copyNothing leaves every buffer as it was; copyMeasurements leaves info and calc.
    static Part Fill(const CVantoraDoc& doc, const Node& node, CPowerDataList& list, CReportInfo& info, CCalc& calc);

    // The clipboard text: with info and calc the result block and the project
    // description, then the text of every measurement of the list.
    static QString Text(const CPowerDataList& list, const CReportInfo* pInfo, const CCalc* pCalc);
    // The sound-power spectrum as "Spectrum Result"; an empty one when there is no
    // A-weighted total.
    static QString ResultBlock(const CCalc& calc);
    // "\r\nProject Description\r\n" and its twelve lines.
    static QString ProjectDescription(const CReportInfo& info);
    // "<project> - Results".
    static QString ResultTitle(const CVantoraDoc& doc);
};
