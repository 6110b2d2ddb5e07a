// The Measurement Assignment dialog: rows offered and checked as the choice opens, the
// fourth row's text, and OK writing the checked rows back while Cancel leaves them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "analysis/app/import/CMeasAssignChoice.h"
#include "analysis/app/import/CMeasAssignDlg.h"
#include "analysis/model/document/CReportInfo.h"
#include "platform/meastool/QPowerData.h"

namespace {

// Looks a button up by object name, which is its decimal control id. The result is null when no
// such button exists, so the row loop asserts on it before using it.
QRadioButton* radio(CMeasAssignDlg& dlg, int id) { return dlg.findChild<QRadioButton*>(QString::number(id)); }

TEST(ImportMeasAssignDlgTest, RowsOpenAsTheChoiceSaysAndOkWritesTheCheckedOnes)
{
    QPowerData level;
    QPowerData reverb;
    reverb.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
    CReportInfo info;
    info.m_nEnvCorrType = EnvCorrMethod::ReferenceSource; // reference source
    CMeasAssignChoice choice(QStringLiteral("D:\\Mess\\run.sdf"), &level, &reverb, &info);

    CMeasAssignDlg dlg(choice);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Measurement Assignment"));
    ASSERT_NE(dlg.findChild<QLabel*>(QStringLiteral("1071")), nullptr);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("1071"))->text(), QStringLiteral("run.sdf"));
    bool bFourth = false;
    for (QLabel* label : dlg.findChildren<QLabel*>())
        bFourth |= label->text() == QLatin1String("Reference source");
    EXPECT_TRUE(bFourth);

    // Channel 1's buttons are numbered from 1014 and channel 2's from 1020, in row order. The
    // reverberation data on channel 2 fits no list of a reference-source project, so only its last
    // row stays open.
    for (int row = 0; row < CMeasAssignChoice::kRows; ++row) {
        SCOPED_TRACE(row);
        ASSERT_NE(radio(dlg, 1014 + row), nullptr);
        ASSERT_NE(radio(dlg, 1020 + row), nullptr);
        EXPECT_TRUE(radio(dlg, 1014 + row)->isEnabled()) << "level data in a reference-source project";
        EXPECT_EQ(radio(dlg, 1020 + row)->isEnabled(), row == CMeasAssignChoice::rowNone);
        EXPECT_EQ(radio(dlg, 1014 + row)->isChecked(), row == CMeasAssignChoice::rowSurface);
        EXPECT_EQ(radio(dlg, 1020 + row)->isChecked(), row == CMeasAssignChoice::rowNone);
    }

    // Cancel keeps the choice as it opened.
    radio(dlg, 1016)->click();
    // Button 1016 is row 2 of channel 1. The click changes only the dialog, so the choice still
    // gives list 122 after the reject.
    dlg.reject();
    EXPECT_EQ(choice.Table(1), 122);

    // Button 1017 is 1014 + 3, the fourth row, which means list 123 in a reference-source project.
    // Channel 2 was not touched and keeps -1, no list.
    CMeasAssignDlg again(choice);
    radio(again, 1017)->click();
    again.accept();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(choice.Table(1), 123);
    EXPECT_EQ(choice.Table(2), -1);
}

} // namespace
