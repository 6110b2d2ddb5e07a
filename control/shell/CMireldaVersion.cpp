#include "control/shell/CMireldaVersion.h"

#include <QSysInfo>

#ifndef VT_VERSION_TEXT
#define VT_VERSION_TEXT "1.0.0"
#endif

namespace mirelda {

QString CMireldaVersion::FileVersion() { return QStringLiteral(VT_VERSION_TEXT); }

QString CMireldaVersion::ShortForm(const QString& version)
{
    // The tail runs from the last "(" to the end; the cut is made before the last "." of
    // the whole text, the tail's own points included.
    const qsizetype paren = version.lastIndexOf(QLatin1Char('('));
    const QString tail = paren < 0 ? QString() : version.mid(paren);
    const qsizetype dot = version.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? version : version.left(dot)) + QLatin1Char(' ') + tail;
}

QString CMireldaVersion::Details()
{
#ifdef NDEBUG
    const QString kind = QStringLiteral("Release");
#else
    const QString kind = QStringLiteral("Debug");
#endif
    return FileVersion() + QStringLiteral(" (") + kind + QStringLiteral(", ") + QSysInfo::buildCpuArchitecture()
           + QStringLiteral(", ") + QSysInfo::kernelType() + QLatin1Char(')');
}

QString CMireldaVersion::Copyright() { return QStringLiteral("Copyright (C) Quellmark"); }

QString CMireldaVersion::AboutLine() { return QStringLiteral("Mirelda Version ") + ShortForm(FileVersion()); }

QString CMireldaVersion::DetailsText()
{
    // The measurement library is built into the program with the same version.
    return QStringLiteral("Version information:\r\n   ") + Details() + QStringLiteral("\r\n   QelMeasTool.dll: ")
           + FileVersion();
}

} // namespace mirelda
