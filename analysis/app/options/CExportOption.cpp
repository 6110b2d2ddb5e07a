/*
 * Builds the export page and moves its two settings between the controls and m_values.
 * OnInitDialog fills the controls, OnOK reads them back, and OnBrowse lets m_values change the
 * folder through the file dialogs.
 */
#include "analysis/app/options/CExportOption.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/model/appcontext/IFileDialogs.h"

CExportOption::CExportOption(QWidget* pParent) : QWidget(pParent)
{
    m_pLaunch = new QCheckBox(QString::fromLatin1(CExportOptionValues::kLaunchText), this);
    auto* group = new QGroupBox(QString::fromLatin1(CExportOptionValues::kGroupText), this);
    m_pFolder = new QLineEdit(group);
    m_pBrowse = new QPushButton(QString::fromLatin1(CExportOptionValues::kBrowseText), group);
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_pFolder);
    row->addWidget(m_pBrowse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pLaunch);
    layout->addWidget(group);
    layout->addStretch();
    connect(m_pBrowse, &QPushButton::clicked, this, &CExportOption::OnBrowse);
}

void CExportOption::OnInitDialog()
{
    m_bCreated = true;
    m_pLaunch->setChecked(m_values.m_bLaunchExcel);
    m_pFolder->setText(m_values.m_sTemplateDir);
}

void CExportOption::OnOK()
{
    // Before OnInitDialog the controls do not show the settings yet, and reading them would
    // overwrite the values with an unchecked box and an empty folder.
    if (!m_bCreated)
        return;
    m_values.m_bLaunchExcel = m_pLaunch->isChecked();
    m_values.m_sTemplateDir = m_pFolder->text();
}

void CExportOption::OnBrowse()
{
    // The typed folder is stored first, so OnBrowse works on what the field shows.
    m_values.m_sTemplateDir = m_pFolder->text();
    if (m_values.OnBrowse(GetFileDialogs()))
        m_pFolder->setText(m_values.m_sTemplateDir);
}
