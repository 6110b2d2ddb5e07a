#pragma once
// The data of the options page "Export Template": the template folder and whether an
// exported file is opened in its program. The widget page shows these members; the
// options sheet loads them from the settings before it shows the page and stores them
// back when it is closed with OK.
#include <QString>

#include "platform/framework/archive/WinTypes.h"

struct CAppSettings;
class IFileDialogs;

class CExportOptionValues {
public:
    // Resources of the page.
    static constexpr UINT IDD = 106;
    static constexpr UINT IDC_TEMPLATE_DIR = 1008;
    static constexpr UINT IDC_LAUNCH_EXCEL = 1040;
    static constexpr UINT IDC_BROWSE = 1041;
    static constexpr const char* kCaption = "Export Template";
    static constexpr const char* kGroupText = "Template path";
    static constexpr const char* kBrowseText = "Browse";
    static constexpr const char* kLaunchText = "Launch Excel";

    void LoadFrom(const CAppSettings& settings);
    // The folder as typed.
    void StoreTo(CAppSettings& settings) const;

    // The Browse button: the folder dialog with an empty title; a chosen folder
    // replaces the folder text (true), a cancelled dialog changes nothing (false).
    bool OnBrowse(IFileDialogs* pDialogs);

    QString m_sTemplateDir;
    bool m_bLaunchExcel = false;
};
