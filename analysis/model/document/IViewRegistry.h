#pragma once
// The program's windows as the project document opens them: new frames from the view
// templates, the Multiplot Setup dialog, the folder dialog and the warning tone. The
// program installs its implementation at start-up; tests install a fake. Without one,
// the document opens nothing.
#include <QString>

#include "platform/framework/archive/WinTypes.h"

class CVantoraDoc;
struct CMultiplotSetupValues;

class IViewRegistry {
public:
    // The document templates a project's windows are made from.
    enum ViewTemplate {
        tmplTable = 0,     // measurement tables (122 to 127, single measurements)
        tmplMultiplotTable, // measurement tables of a multiplot project
        tmplTestReport,    // 102
        tmplResult,        // 103, 105 to 108
    };

    virtual ~IViewRegistry() = default;

    // Creates a new frame of the template for the project and runs its initial update;
    // the new view reads the project's m_nViewId to know what to show. With bShow false
    // the frame is hidden afterwards. False when the program has no such template.
    virtual bool OpenFrame(CVantoraDoc& doc, ViewTemplate tmpl, bool bShow) = 0;

    // Runs the Multiplot Setup dialog on values; true when it ended with OK, values then
    // holding the user's choices.
    virtual bool RunMultiplotSetup(CMultiplotSetupValues& values) = 0;

    // The folder dialog; true with the chosen folder in *pPath.
    virtual bool BrowseForFolder(const QString& sTitle, QString* pPath) = 0;

    // A tone of nFrequency Hz for nDuration ms.
    virtual void Beep(int nFrequency, int nDuration) = 0;
};

// The installed registry; nullptr until the program or a test installs one.
IViewRegistry* GetViewRegistry();
// Installs registry (nullptr removes it) and returns the one installed before.
IViewRegistry* SetViewRegistry(IViewRegistry* registry);
