#include "control/views/CAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "control/shell/CMireldaVersion.h"
#include "control/shell/ControlStrings.h"
#include "platform/framework/gui/CDetailsDlg.h"
#include "platform/framework/strings/CStringTable.h"

namespace mirelda {

namespace {
QLabel* link(const QString& url, const QString& text, QWidget* parent)
{
    // Both parts are escaped since they go into markup, where an & or a quote would break the
    // link. The two-argument arg fills both places in one pass, so a "%2" inside the address is
    // not taken for a place.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    // The system opens the address.
    label->setOpenExternalLinks(true);
    return label;
}
} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent)
{
    // Has to come before the LoadString calls for the two addresses.
    RegisterControlStrings();
    setWindowTitle(QStringLiteral("About Mirelda"));
    m_sVersion = CMireldaVersion::AboutLine();
    m_sCopyright = CMireldaVersion::Copyright();

    auto* layout = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    layout->addWidget(icon);
    auto* version = new QLabel(m_sVersion, this);
    version->setObjectName(QStringLiteral("Version"));
    layout->addWidget(version);
    layout->addWidget(new QLabel(QStringLiteral("Measurement control for sound power determination"), this));
    auto* copyright = new QLabel(m_sCopyright, this);
    copyright->setObjectName(QStringLiteral("Copyright"));
    layout->addWidget(copyright);

    auto* contact = new QGroupBox(QStringLiteral("Contact information"), this);
    auto* contactLayout = new QVBoxLayout(contact);
    const QString mail = LoadString(IDS_MAIL_ADDRESS);
    const QString web = LoadString(IDS_WEB_ADDRESS);
    m_wndMailLink = link(QStringLiteral("mailto:") + mail, mail, contact);
    m_wndWebLink = link(web, web, contact);
    contactLayout->addWidget(m_wndMailLink);
    contactLayout->addWidget(m_wndWebLink);
    layout->addWidget(contact);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The action role neither accepts nor rejects the dialog, so the click does only what is
    // connected below.
    QPushButton* details = buttons->addButton(QStringLiteral("&Details"), QDialogButtonBox::ActionRole);
    connect(details, &QPushButton::clicked, this, &CAboutDlg::OnDetails);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void CAboutDlg::OnDetails()
{
    CDetailsDlg dialog(CMireldaVersion::DetailsText());
    dialog.resize(420, 200);
    // Blocks until the details are closed, so the dialog can live on the stack.
    dialog.exec();
}

} // namespace mirelda
