#pragma once
// The options sheet "Options" without an Apply button: the pages Pop-up Window,
// Reverberation Time Import, Export Template and Look and Feel, in this order. A page
// is created, that is filled from the values, the first time it is shown; OK takes the
// values of the created pages, so a page the user never opened changes nothing.
#include <QDialog>
#include <QString>

class CExportOption;
class CLookOptionDlg;
class CPopupWindowDlg;
class CRevCalcPage;
class QTabWidget;

class COptionsSheet : public QDialog {
    Q_OBJECT
public:
    struct Values {
        int m_nPopupWindow = 102;
        int m_nReverbImport = 2;
        bool m_bLaunchExcel = false;
        QString m_sTemplateDir;
        QString m_sSkin;
    };

    explicit COptionsSheet(QWidget* pParent = nullptr);

    void Load(const Values& values);
    // After OK: the values of the created pages over those given to Load.
    Values Stored() const { return m_values; }
    void accept() override;

    QTabWidget* Tabs() const { return m_pTabs; }
    CPopupWindowDlg* PopupPage() const { return m_pPopup; }
    CRevCalcPage* RevCalcPage() const { return m_pRevCalc; }
    CExportOption* ExportPage() const { return m_pExport; }
    CLookOptionDlg* LookPage() const { return m_pLook; }

private:
    void onTabChanged(int nIndex);
    void createPage(int nIndex);

    Values m_values;
    QTabWidget* m_pTabs = nullptr;
    CPopupWindowDlg* m_pPopup = nullptr;
    CRevCalcPage* m_pRevCalc = nullptr;
    CExportOption* m_pExport = nullptr;
    CLookOptionDlg* m_pLook = nullptr;
    int m_nPrevious = 0;
};
