/*
 * Resolves and loads a job file in the constructor, then answers typed lookups from m_ini, each
 * with a default given by the caller.
 */
#include "platform/framework/CJobFile.h"

#include <QFileInfo>

#include "platform/framework/CNumberText.h"
#include "platform/framework/CPathName.h"

CJobFile::CJobFile(const QString& path)
{
    m_path = CPathName::Resolve(path.trimmed());
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile()) {
        // A missing file leaves m_path empty and m_ini unloaded; the message quotes the path as it
        // was given, not as resolved.
        m_path.clear();
        m_error = QStringLiteral("The job file %1 does not exist.").arg(path);
        return;
    }
    m_open = m_ini.Load(m_path, &m_error);
}

int CJobFile::GetInt(const QString& section, const QString& key, int nDefault) const
{
    if (!m_ini.Contains(section, key))
        return nDefault;
    int v = nDefault;
    // An entry that is present but does not parse gives nDefault, just as a missing one does.
    return CNumberText::ParseInt(m_ini.Value(section, key), &v) ? v : nDefault;
}

QString CJobFile::GetString(const QString& section, const QString& key, const QString& sDefault) const
{
    return m_ini.Value(section, key, sDefault);
}

QString CJobFile::GetText(const QString& section, const QString& key, const QString& sDefault) const
{
    return GetString(section, key, sDefault).left(kMaxText);
}

double CJobFile::GetDouble(const QString& section, const QString& key, double dDefault) const
{
    if (!m_ini.Contains(section, key))
        return dDefault;
    return CNumberText::FromStorage(m_ini.Value(section, key), dDefault);
}
