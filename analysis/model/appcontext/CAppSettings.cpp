/*
 * Supplies the start values that need code: the template folder, the company label and the octave
 * scale of the correction spectra.
 */
#include "analysis/model/appcontext/CAppSettings.h"

#include <QCoreApplication>

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

namespace {
constexpr UINT IDS_COMPANY = 159;

QString companyLabel()
{
    static std::once_flag once;
    std::call_once(once, [] { CStringTable::Register({{IDS_COMPANY, "Company:"}}); });
    return LoadString(IDS_COMPANY);
}
} // namespace

CAppSettings::CAppSettings() : m_sTemplateDir(DefaultTemplateDir()), m_sFirm(companyLabel())
{
    // The array default-constructs its spectra, so each is replaced by a level spectrum with
    // octave bands.
    for (QSpectrum& spectrum : m_aCorrSpecOct)
        spectrum = QSpectrum(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_OCTAVE);
}

const QSpectrum& CAppSettings::CalRefSource(int nFilter) const
{
    return nFilter == QSpectrum::FILTER_OCTAVE ? m_specCalRefSourceOct : m_specCalRefSource;
}

QString CAppSettings::DefaultTemplateDir()
{
    // The application path needs a QCoreApplication; without one the result is the relative folder
    // "Template".
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return dir.isEmpty() ? QStringLiteral("Template") : dir + QStringLiteral("/Template");
}
