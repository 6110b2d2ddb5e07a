#pragma once
// Options page "Export Template": whether an exported workbook is opened in its program,
// and the template folder with its Browse button. The data and logic are
// CExportOptionValues.
#include <QWidget>

#include "analysis/model/export/CExportOptionValues.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class CExportOption : public QWidget {
    Q_OBJECT
public:
    explicit CExportOption(QWidget* pParent = nullptr);

    void OnInitDialog();
    // The controls into the values.
    void OnOK();
    void OnBrowse();

    QCheckBox* LaunchBox() const { return m_pLaunch; }
    QLineEdit* FolderEdit() const { return m_pFolder; }
    QPushButton* BrowseButton() const { return m_pBrowse; }

    CExportOptionValues m_values;
    bool m_bCreated = false;

private:
    QCheckBox* m_pLaunch = nullptr;
    QLineEdit* m_pFolder = nullptr;
    QPushButton* m_pBrowse = nullptr;
};
