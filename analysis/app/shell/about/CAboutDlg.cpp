#include "analysis/app/shell/about/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/app/shell/application/AppStrings.h"
#include "analysis/app/shell/about/CAboutText.h"
#include "analysis/app/shell/about/VersionReader.h"
#include "platform/framework/gui/CDetailsDlg.h"
#include "platform/framework/strings/CStringTable.h"

namespace {
// Address and text are escaped because both go into HTML, where a quote would end the href early
// and an ampersand could start an entity.
QLabel* linkLabel(const QString& sUrl, const QString& sText, QWidget* pParent)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(sUrl.toHtmlEscaped(), sText.toHtmlEscaped()), pParent);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true); // QDesktopServices
    return label;
}
} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent)
{
    // Comes before the LoadString calls below, which need the strings registered.
    RegisterAppStrings();
    // The empty path stands for the running program. The braces matter: with parentheses this line
    // would declare a function.
    const VersionReader program{QString()};
    m_sVersion = CAboutText::VersionLine(program);
    m_sCopyright = CAboutText::Copyright(program);

    setWindowTitle(QStringLiteral("About Vantora"));
    auto* version = new QLabel(m_sVersion, this);
    version->setObjectName(QStringLiteral("version"));
    auto* copyright = new QLabel(m_sCopyright, this);
    copyright->setObjectName(QStringLiteral("copyright"));
    auto* credit = new QLabel(LoadString(IDS_ABOUT_CREDIT), this);

    auto* contact = new QGroupBox(QStringLiteral("Contact information"), this);
    auto* contactLayout = new QVBoxLayout(contact);
    const QString web = LoadString(IDS_WEB_ADDRESS);
    const QString mail = LoadString(IDS_MAIL_ADDRESS);
    contactLayout->addWidget(linkLabel(web, web, contact));
    contactLayout->addWidget(linkLabel(QStringLiteral("mailto:") + mail, mail, contact));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // A button of ActionRole emits neither accepted nor rejected, so Details leaves this dialog
    // open and needs its own connection.
    QPushButton* details = buttons->addButton(QStringLiteral("&Details"), QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(details, &QPushButton::clicked, this, &CAboutDlg::OnDetails);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addWidget(copyright);
    layout->addWidget(credit);
    layout->addWidget(contact);
    layout->addWidget(buttons);
}

void CAboutDlg::OnDetails()
{
    CDetailsDlg dlg(CAboutText::Details(), nullptr);
    dlg.exec();
}
