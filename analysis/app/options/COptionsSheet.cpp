/*
 * Builds the tabbed options dialog and moves one Values record through it. Load copies the record
 * to the pages, createPage fills a page's controls the first time its tab is shown, and accept
 * gathers the results into m_values for Stored. Each page has its own created flag, which decides
 * between filling it and leaving its controls as the user set them.
 */
#include "analysis/app/options/COptionsSheet.h"

#include <QDialogButtonBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/app/options/CExportOption.h"
#include "analysis/app/options/CLookOptionDlg.h"
#include "analysis/app/options/CPopupWindowDlg.h"
#include "analysis/app/wizard/CRevCalcPage.h"
#include "platform/framework/gui/CDialogUnits.h"

namespace {
// These are tab indexes, so their order has to match the addTab calls in the constructor.
enum { tabPopup, tabRevCalc, tabExport, tabLook };
}

COptionsSheet::COptionsSheet(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Options"));
    m_pTabs = new QTabWidget(this);
    // The tab bar asks for the room of every whole title, so the sheet opens as wide.
    m_pTabs->tabBar()->setUsesScrollButtons(false);
    m_pTabs->tabBar()->setElideMode(Qt::ElideNone);
    m_pPopup = new CPopupWindowDlg(m_pTabs);
    m_pRevCalc = new CRevCalcPage(m_pTabs);
    m_pExport = new CExportOption(m_pTabs);
    m_pLook = new CLookOptionDlg(m_pTabs);
    m_pTabs->addTab(m_pPopup, QString::fromLatin1(CPopupWindowDlg::kCaption));
    m_pTabs->addTab(m_pRevCalc, QString::fromLatin1(CRevCalcPage::kCaption));
    m_pTabs->addTab(m_pExport, QString::fromLatin1(CExportOptionValues::kCaption));
    m_pTabs->addTab(m_pLook, QString::fromLatin1(CLookOptionDlg::kCaption));
    // The pages at their sizes in dialog units; the sheet takes the largest.
    const struct {
        QWidget* page;
        int cx, cy;
    } pageSizes[] = {{m_pPopup, 256, 100}, {m_pRevCalc, 224, 100}, {m_pExport, 256, 100}, {m_pLook, 256, 101}};
    for (const auto& p : pageSizes)
        p.page->setMinimumSize(CDialogUnits::ToPixels(p.page->font(), p.cx, p.cy));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
    // Connected after the tabs are added: the first addTab makes its page current and emits
    // currentChanged, which would create that page before Load has supplied its value.
    connect(m_pTabs, &QTabWidget::currentChanged, this, &COptionsSheet::onTabChanged);
}

void COptionsSheet::Load(const Values& values)
{
    m_values = values;
    m_pPopup->m_values.m_nWindow = values.m_nPopupWindow;
    m_pExport->m_values.m_bLaunchExcel = values.m_bLaunchExcel;
    m_pExport->m_values.m_sTemplateDir = values.m_sTemplateDir;
    m_pLook->m_values.m_sSkin = values.m_sSkin;
    // The current tab sends no currentChanged of its own here, so its page is created directly.
    createPage(m_pTabs->currentIndex());
}

void COptionsSheet::createPage(int nIndex)
{
    switch (nIndex) {
    case tabPopup:
        if (!m_pPopup->m_values.m_bCreated)
            m_pPopup->OnInitDialog();
        break;
    case tabRevCalc:
        // This page takes its value from m_values when it is created, not in Load; each later
        // visit only activates it again.
        if (!m_pRevCalc->m_values.m_bCreated)
            m_pRevCalc->OnInitDialog(m_values.m_nReverbImport);
        else
            m_pRevCalc->OnSetActive();
        break;
    case tabExport:
        if (!m_pExport->m_bCreated)
            m_pExport->OnInitDialog();
        break;
    case tabLook:
        if (!m_pLook->m_values.m_bCreated)
            m_pLook->OnInitDialog();
        break;
    default: break;
    }
}

void COptionsSheet::onTabChanged(int nIndex)
{
    // The signal carries just the new index, so m_nPrevious tells which page is being left. It
    // starts at 0, the tab that is current first.
    if (m_nPrevious == tabRevCalc && m_pRevCalc->m_values.m_bCreated)
        m_pRevCalc->OnKillActive();
    m_nPrevious = nIndex;
    createPage(nIndex);
}

void COptionsSheet::accept()
{
    m_pPopup->OnOK();
    m_pExport->OnOK();
    m_pLook->OnOK();
    if (m_pPopup->m_values.m_bCreated)
        m_values.m_nPopupWindow = m_pPopup->m_values.m_nWindow;
    // This page gets the address of the stored value and writes the result itself; the other
    // pages' values are copied here, behind a check of their created flag.
    m_pRevCalc->OnOK(&m_values.m_nReverbImport);
    if (m_pExport->m_bCreated) {
        m_values.m_bLaunchExcel = m_pExport->m_values.m_bLaunchExcel;
        m_values.m_sTemplateDir = m_pExport->m_values.m_sTemplateDir;
    }
    if (m_pLook->m_values.m_bCreated)
        m_values.m_sSkin = m_pLook->m_values.m_sSkin;
    // Comes last because it ends the dialog, and a caller may then ask for Stored at once.
    QDialog::accept();
}
