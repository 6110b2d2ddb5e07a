/*
 * Supplies version information that is built into the code and not read from the files named.
 * OfFile picks the description by path, and buildResource fills the same set of values for the
 * program and both libraries. All three therefore report the one BuildVersion.
 */
#include "analysis/app/shell/about/CVersionResource.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/framework/files/CPathName.h"

#ifndef VT_VERSION_TEXT
// Used when the build defines no version text.
#define VT_VERSION_TEXT "0.0.0"
#endif

namespace {
CVersionResource buildResource(const QString& sDescription, const QString& sFileName)
{
    CVersionResource r;
    r.m_bHasTranslation = true;
    r.m_bHasFixedInfo = true;
#ifndef NDEBUG
    // Set in builds without NDEBUG only.
    r.m_dwFileFlags |= CVersionResource::VS_FF_DEBUG;
#endif
    const QString version = CVersionResource::BuildVersion();
    r.m_values = {
        {QStringLiteral("CompanyName"), QStringLiteral("Quellmark")},
        {QStringLiteral("FileDescription"), sDescription},
        {QStringLiteral("FileVersion"), version},
        {QStringLiteral("InternalName"), sFileName},
        {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) Quellmark")},
        {QStringLiteral("OriginalFilename"), sFileName},
        {QStringLiteral("ProductName"), QStringLiteral("Vantora")},
        {QStringLiteral("ProductVersion"), version},
    };
    return r;
}

bool isProgramFile(const QString& sPath)
{
    if (sPath.isEmpty())
        return true;
    // applicationFilePath needs an application object; without one, only the empty path counts as
    // the program.
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return !program.isEmpty() && QFileInfo(sPath).absoluteFilePath() == QFileInfo(program).absoluteFilePath();
}
} // namespace

QString CVersionResource::BuildVersion() { return QStringLiteral(VT_VERSION_TEXT); }

CVersionResource CVersionResource::OfProgram()
{
    return buildResource(QStringLiteral("Vantora"), QStringLiteral("Vantora"));
}

CVersionResource CVersionResource::OfFile(const QString& sPath)
{
    if (isProgramFile(sPath))
        return OfProgram();
    // Only the file name counts, in any case, so "C:\Tools\QELMEASTOOL.DLL" matches too. Nothing
    // here checks that the file exists.
    const QString name = CPathName::FileName(sPath);
    if (name.compare(QLatin1String("QelMeasTool.dll"), Qt::CaseInsensitive) == 0)
        return buildResource(QStringLiteral("Measurement library"), QStringLiteral("QelMeasTool.dll"));
    if (name.compare(QLatin1String("Recfile32.dll"), Qt::CaseInsensitive) == 0)
        return buildResource(QStringLiteral("Measurement file interface"), QStringLiteral("Recfile32.dll"));
    // Any other file gets a default resource, without the values and flags buildResource sets.
    return CVersionResource();
}
