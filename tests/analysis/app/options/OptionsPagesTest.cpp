// The options sheet and its pages: each page shows its setting, OK takes the created
// pages' values, and a page never opened changes nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "analysis/app/options/CExportOption.h"
#include "analysis/app/shell/frames/CFrameDialogs.h"
#include "analysis/app/options/CLookOptionDlg.h"
#include "analysis/app/options/COptionsSheet.h"
#include "analysis/app/options/CPopupWindowDlg.h"
#include "analysis/app/wizard/CRevCalcPage.h"
#include "analysis/model/appcontext/IFileDialogs.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace options_pages_test {

namespace {

COptionsSheet::Values someValues()
{
    COptionsSheet::Values v;
    // The stored numbers differ from the button ids on purpose: window 103 is button 2 and reverb
    // import 1 is button 0, so mixing up the two would show.
    v.m_nPopupWindow = 103;
    v.m_nReverbImport = 1;
    v.m_bLaunchExcel = true;
    v.m_sTemplateDir = QStringLiteral("/data/templates");
    v.m_sSkin = QStringLiteral("Office 2003");
    return v;
}

TEST(OptionsPagesTest, TheSheetHasItsFourPagesInOrder)
{
    COptionsSheet sheet;
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Options"));
    const QStringList expected = {QStringLiteral("Pop-up Window"), QStringLiteral("Reverberation Time Import"),
                                  QStringLiteral("Export Template"), QStringLiteral("Look and Feel")};
    // Asserted, not expected: with another count the loop below would read tabs that do not match
    // the list.
    ASSERT_EQ(sheet.Tabs()->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sheet.Tabs()->tabText(i), expected[i]);
}

TEST(OptionsPagesTest, OkWithoutVisitingThePagesChangesNothing)
{
    COptionsSheet sheet;
    sheet.Load(someValues());
    // The first page exists without being selected, so its value makes the round trip 103, button
    // 2, 103, while the other three settings must pass through untouched.
    EXPECT_EQ(sheet.PopupPage()->Buttons()->checkedId(), 2);
    sheet.accept();
    const COptionsSheet::Values out = sheet.Stored();
    EXPECT_EQ(out.m_nPopupWindow, 103);
    EXPECT_EQ(out.m_nReverbImport, 1);
    EXPECT_TRUE(out.m_bLaunchExcel);
    EXPECT_EQ(out.m_sTemplateDir, QStringLiteral("/data/templates"));
    EXPECT_EQ(out.m_sSkin, QStringLiteral("Office 2003"));
}

TEST(OptionsPagesTest, EachPageStoresItsChoice)
{
    COptionsSheet sheet;
    sheet.Load(someValues());
    sheet.PopupPage()->Buttons()->button(0)->click();
    sheet.Tabs()->setCurrentIndex(1);
    // Import values 0 and 1 sit on crossed buttons: the loaded 1 checks button 0, and the click on
    // button 1 below stores 0.
    EXPECT_EQ(sheet.RevCalcPage()->Buttons()->checkedId(), 0) << "secondary";
    sheet.RevCalcPage()->Buttons()->button(1)->click();
    sheet.Tabs()->setCurrentIndex(2);
    EXPECT_TRUE(sheet.ExportPage()->LaunchBox()->isChecked());
    sheet.ExportPage()->LaunchBox()->setChecked(false);
    sheet.ExportPage()->FolderEdit()->setText(QStringLiteral("/other"));
    sheet.Tabs()->setCurrentIndex(3);
    EXPECT_EQ(sheet.LookPage()->Buttons()->checkedId(), 2);
    sheet.LookPage()->Buttons()->button(0)->click();
    sheet.accept();
    const COptionsSheet::Values out = sheet.Stored();
    EXPECT_EQ(out.m_nPopupWindow, 0);
    EXPECT_EQ(out.m_nReverbImport, 0) << "primary";
    EXPECT_FALSE(out.m_bLaunchExcel);
    EXPECT_EQ(out.m_sTemplateDir, QStringLiteral("/other"));
    EXPECT_EQ(out.m_sSkin, QStringLiteral("Classic"));
}

TEST(OptionsPagesTest, RadioButtonsOfTheSettings)
{
    // The last row is an unknown value: 7 falls back to button 2, the button of value 2.
    const struct {
        int reverb;
        int button;
    } reverb[] = {{0, 1}, {1, 0}, {2, 2}, {7, 2}};
    for (const auto& c : reverb) {
        EXPECT_EQ(CRevCalcValues::ButtonOfChoice(c.reverb), c.button) << c.reverb;
        // An unknown value does not survive the round trip: 7 gives button 2, which gives 2.
        EXPECT_EQ(CRevCalcValues::ChoiceOfButton(c.button), c.reverb == 7 ? 2 : c.reverb);
    }
    // QButtonGroup::checkedId returns -1 when no button is checked, so the conversion has to
    // accept it.
    EXPECT_EQ(CRevCalcValues::ChoiceOfButton(-1), 2) << "none checked is automatic";

    // An unknown skin falls back to button 0, the same as "Classic".
    const struct {
        const char* skin;
        int button;
    } skins[] = {{"Classic", 0}, {"Office XP", 1}, {"Office 2003", 2}, {"Aqua", 0}};
    for (const auto& c : skins)
        EXPECT_EQ(CLookOptionValues::ButtonOfSkin(QString::fromLatin1(c.skin)), c.button) << c.skin;

    // Unlike the two settings above, an unknown window has no fallback button: 105 gives -1, which
    // leaves the group unchecked.
    const struct {
        int window;
        int button;
    } windows[] = {{0, 0}, {102, 1}, {103, 2}, {105, -1}};
    for (const auto& c : windows)
        EXPECT_EQ(CPopupWindowValues::ButtonOfWindow(c.window), c.button) << c.window;
}

TEST(OptionsPagesTest, AnUnknownPopupValueChecksNothingAndIsKept)
{
    COptionsSheet sheet;
    COptionsSheet::Values in = someValues();
    in.m_nPopupWindow = 105;
    sheet.Load(in);
    EXPECT_EQ(sheet.PopupPage()->Buttons()->checkedId(), -1);
    sheet.accept();
    // With no button checked there is no choice to store, so OK must leave the loaded value alone.
    EXPECT_EQ(sheet.Stored().m_nPopupWindow, 105);
}

// An empty m_sAnswer plays the cancel: the path is still overwritten with the empty string, but
// the result is false, so a caller has to go by the result and not by the path.
class FolderDialogs : public IFileDialogs {
public:
    bool GetSaveFileName(const CFileDialogRequest&, QString*) override { return false; }
    bool GetOpenFileName(const CFileDialogRequest&, QString*) override { return false; }
    bool BrowseForFolder(const QString&, QString* pPath) override
    {
        *pPath = m_sAnswer;
        return !m_sAnswer.isEmpty();
    }
    QString m_sAnswer;
};

TEST(OptionsPagesTest, BrowseReplacesTheFolderAndCancelKeepsIt)
{
    FolderDialogs dialogs;
    IFileDialogs* previous = SetFileDialogs(&dialogs);
    CExportOption page;
    page.m_values.m_sTemplateDir = QStringLiteral("/old");
    // There is no sheet here, so the test itself makes the calls that move m_values into the
    // controls and, with OnOK, back again.
    page.OnInitDialog();
    page.BrowseButton()->click();
    EXPECT_EQ(page.FolderEdit()->text(), QStringLiteral("/old"));
    dialogs.m_sAnswer = QStringLiteral("/chosen");
    page.BrowseButton()->click();
    EXPECT_EQ(page.FolderEdit()->text(), QStringLiteral("/chosen"));
    page.OnOK();
    EXPECT_EQ(page.m_values.m_sTemplateDir, QStringLiteral("/chosen"));
    SetFileDialogs(previous);
}

// The frame's dialogs with the user's steps in place of the modal loop.
class DrivenDialogs : public CFrameDialogs {
public:
    std::function<int(QDialog&)> m_steps;

protected:
    int DoModal(QDialog& dlg) override { return m_steps ? m_steps(dlg) : QDialog::Rejected; }
};

TEST(OptionsPagesTest, TheFramesOptionsTakeTheSheetsValuesOnOkOnly)
{
    DrivenDialogs dialogs;
    CMainFrame::SOptionValues values;
    values.m_nPopupWindow = 102;
    values.m_nReverbImport = 2;
    values.m_sSkin = QStringLiteral("Office XP");
    dialogs.m_steps = [](QDialog& dlg) {
        // The cast is unchecked; these steps fit only RunOptions, whose dialog is the options
        // sheet.
        auto& sheet = static_cast<COptionsSheet&>(dlg);
        sheet.PopupPage()->Buttons()->button(2)->click();
        sheet.Tabs()->setCurrentIndex(1);
        sheet.RevCalcPage()->Buttons()->button(0)->click();
        sheet.reject();
        return QDialog::Rejected;
    };
    // Two pages were changed before the reject, so the old values show that nothing is written
    // back early.
    EXPECT_FALSE(dialogs.RunOptions(values));
    EXPECT_EQ(values.m_nPopupWindow, 102);

    dialogs.m_steps = [](QDialog& dlg) {
        auto& sheet = static_cast<COptionsSheet&>(dlg);
        sheet.PopupPage()->Buttons()->button(2)->click();
        sheet.Tabs()->setCurrentIndex(1);
        sheet.RevCalcPage()->Buttons()->button(0)->click();
        sheet.accept();
        // After accept the result is QDialog::Accepted, the same value a real modal loop would
        // return.
        return sheet.result();
    };
    EXPECT_TRUE(dialogs.RunOptions(values));
    EXPECT_EQ(values.m_nPopupWindow, 103);
    EXPECT_EQ(values.m_nReverbImport, 1);
    // The look page was never opened, so its setting comes back as it went in.
    EXPECT_EQ(values.m_sSkin, QStringLiteral("Office XP"));
}

} // namespace

}  // namespace options_pages_test
