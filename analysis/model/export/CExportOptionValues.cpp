/*
 * Copies the template folder and the launch flag between the page's data and the application
 * settings; a folder chosen by browsing reaches the settings only through StoreTo.
 */
#include "analysis/model/export/CExportOptionValues.h"

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/appcontext/IFileDialogs.h"

void CExportOptionValues::LoadFrom(const CAppSettings& settings)
{
    m_sTemplateDir = settings.m_sTemplateDir;
    m_bLaunchExcel = settings.m_bLaunchExcel;
}

void CExportOptionValues::StoreTo(CAppSettings& settings) const
{
    settings.m_sTemplateDir = m_sTemplateDir;
    settings.m_bLaunchExcel = m_bLaunchExcel;
}

bool CExportOptionValues::OnBrowse(IFileDialogs* pDialogs)
{
    QString sFolder;
    // A null pDialogs or an empty folder counts as cancelled.
    if (!pDialogs || !pDialogs->BrowseForFolder(QString(), &sFolder) || sFolder.isEmpty())
        return false;
    m_sTemplateDir = sFolder;
    return true;
}
