#include "platform/framework/profile/CJobFile.h"

#include <QFileInfo>

#include "platform/framework/strings/CNumberText.h"
#include "platform/framework/files/CPathName.h"

CJobFile::CJobFile(const QString& path)
{
    m_path = CPathName::Resolve(path.trimmed());
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.isFile()) {
        // A folder or a device in the job's place exists: it is told as what it is.
        if (m_path.isEmpty())
            m_error = QStringLiteral("The job file %1 does not exist.").arg(path);
        else if (info.isDir())
            m_error = QStringLiteral("The job file %1 is a folder, not a file.").arg(path);
        else
            m_error = QStringLiteral("The job file %1 is not a regular file.").arg(path);
        m_path.clear();
        return;
    }
    m_open = m_ini.Load(m_path, &m_error);
}

int CJobFile::GetInt(const QString& section, const QString& key, int nDefault) const
{
    if (!m_ini.Contains(section, key))
        return nDefault;
    int v = nDefault;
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
