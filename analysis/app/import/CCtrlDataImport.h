#pragma once
// Measurements of the control program into the project selected in the workspace
// tree: every activated channel of every data set becomes one data set of the project,
// in the list its measurement mode names, with the user's correction spectra.
#include <QList>

#include "platform/meastool/CMeasListFile.h"

class CImportContext;

class CCtrlDataImport {
public:
    explicit CCtrlDataImport(const CImportContext& context);

    // 0 when every data set was handled (duplicates and data sets no list takes are
    // skipped); -1 when no project is selected or the band-scale step stopped, the
    // channels handled before staying in the project.
    int ImportCtrlDataList(const QList<QMeasCtrlData>& list);
    int ImportCtrlDataList(const CMeasListFile::DataSetList& list);

private:
    template <typename List> int importAll(const List& list);

    const CImportContext& m_context;
};
