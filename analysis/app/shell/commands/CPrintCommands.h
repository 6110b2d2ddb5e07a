#pragma once
// Printing as the application offers it: the print host of the views (the project
// file's path and title for the header codes, Multiple Print), File > Print Setup on
// the program's printer choice, and Multiple Print: the chosen reports and tables of
// every open project printed one after the other with one print dialog, the project
// windows closed while it runs and opened again afterwards. Install makes it the print
// host and maps Print Setup into the application's commands; the object must live as
// long as it is installed.
#include <QList>

#include "analysis/reports/printing/IPrintHost.h"
#include "platform/framework/archive/WinTypes.h"

class CVantoraApp;
class CVantoraDoc;
class CViewPrinting;
class QWidget;

class CPrintCommands : public IPrintHost {
public:
    explicit CPrintCommands(CVantoraApp& app);
    ~CPrintCommands() override;
    CPrintCommands(const CPrintCommands&) = delete;
    CPrintCommands& operator=(const CPrintCommands&) = delete;

    void Install();
    void Uninstall();

    // IPrintHost: the project file the application keeps.
    QString GetProjectPath() const override;
    QString GetProjectTitle() const override;
    bool CanMultiplePrint() const override { return true; }
    void MultiplePrint() override { OnMultiplePrint(); }

    // File > Multiple Print: the dialog on the stored selection, which OK stores back;
    // then every project's chosen windows whose condition holds, the first print with
    // the print dialog; a cancelled dialog or a failed output stops it. An empty
    // selection, or one that fits no project, prints nothing and shows nothing more.
    // The windows open before are all opened again.
    void OnMultiplePrint();
    // File > Print Setup.
    void OnFilePrintSetup();

    // Whether the window of selection bit nBit is printed for the project: by its
    // standard code, its environmental correction and the lists its tree shows. It
    // decides the printing only, not which windows come back.
    static bool Fits(CVantoraDoc& doc, int nBit);
    // The selection bits of the project's open windows.
    static int OpenWindows(CVantoraDoc& doc);

private:
    static QWidget* parent();
    static void closeWindows(CVantoraDoc& doc);
    static void closeWindow(CVantoraDoc& doc, UINT nWindow);
    static CViewPrinting* findView(CVantoraDoc& doc, UINT nWindow);
    static void showWindow(CVantoraDoc& doc, UINT nWindow, bool bShow);

    CVantoraApp& m_app;
    IPrintHost* m_pPrevious = nullptr;
    bool m_bInstalled = false;
};
