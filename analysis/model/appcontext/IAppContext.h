#pragma once
// What the model uses of the application: its settings and the services below. The
// program implements it and installs it with SetAppContext at start-up; tests install
// a small fake.
#include <QString>

#include "analysis/model/appcontext/CAppSettings.h"

class CReportInfo;

class IAppContext {
public:
    virtual ~IAppContext() = default;

    virtual const CAppSettings& GetSettings() const = 0;
    virtual CAppSettings& GetSettings() = 0;

    // The report information new projects start from (profile section "ReportInfo").
    virtual CReportInfo& GetDefaultReportInfo() = 0;

    // Marks the project file as changed; saving it clears the mark.
    virtual void SetProjectModified() = 0;
    virtual bool IsProjectModified() const = 0;

    // The data folder as start-up found it (the user's data location followed by "/Vantora").
    virtual QString StartDataDir() const = 0;

    // Version of the running program in its short form, as written into exports.
    virtual QString GetVersionText() const = 0;

    // A line in the main window's status bar, kept until the next one.
    virtual void SetStatusText(const QString& sText) = 0;
};

// The installed context; nullptr until the program or a test installs one.
IAppContext* GetAppContext();
// Installs context (nullptr removes it) and returns the one installed before.
IAppContext* SetAppContext(IAppContext* context);
