/*
 * Answers the model's calls to its application from plain public fields, which a test sets
 * beforehand and reads afterwards. Settings and report defaults are handed out by reference, so
 * changes the model makes show up here.
 */
#pragma once
// The application as the model sees it, for tests and benchmarks.
#include <QDir>
#include <QString>
#include <QStringList>

#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/appcontext/IAppContext.h"

namespace vt::test {

class FakeAppContext : public IAppContext {
public:
    const CAppSettings& GetSettings() const override { return m_settings; }
    CAppSettings& GetSettings() override { return m_settings; }
    CReportInfo& GetDefaultReportInfo() override { return m_defaults; }
    // Only raises the flag; a test that needs it down again resets m_bModified itself.
    void SetProjectModified() override { m_bModified = true; }
    bool IsProjectModified() const override { return m_bModified; }
    QString StartDataDir() const override { return m_sDataDir; }
    QString GetVersionText() const override { return m_sVersion; }
    void SetStatusText(const QString& sText) override { m_statusTexts.append(sText); }

    CAppSettings m_settings;
    CReportInfo m_defaults;
    bool m_bModified = false;
    QString m_sDataDir = QDir::tempPath();
    QString m_sVersion = QStringLiteral("1.0 (test)");
    QStringList m_statusTexts;
};

} // namespace vt::test
