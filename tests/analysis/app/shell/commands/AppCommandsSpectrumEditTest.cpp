// The spectrum editor of the calibrated reference sound source: typed levels reach the
// spectrum, untouched bands keep their exact values, and a text that is no number is
// refused with the editor left open.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTableWidget>

#include <memory>

#include "analysis/app/options/CSpectrumEditDlg.h"
#include "analysis/app/options/CSpectrumEditValues.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "platform/meastool/QSpectrum.h"
#include "tests/common/TestSupport.h"

namespace {

// Load makes one text for each band and the index is the band number, 15 of them for octaves.
// Apply writes back only the texts that were changed: a cleared one removes the level, and a new
// one sets it.
TEST(AppCommandsSpectrumEditTest, ChangedTextsAreWrittenAndTheOthersKeptExactly)
{
    // Fixes the decimal point for the test, so that the texts don't depend on the locale of the
    // machine.
    vt::test::LocaleGuard point(vt::test::pointLocale());
    QSpectrum spectrum(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_OCTAVE);
    // With two decimals this level can't be shown exactly. Its text is 80.3, so writing the text
    // back would change the value.
    spectrum.InsertSpecLine(7, 80.25, 1, QSpectrum::MS_MEASURED);
    spectrum.InsertSpecLine(8, 81.0, 1, QSpectrum::MS_MEASURED);
    CSpectrumEditValues values;
    values.Load(spectrum);
    ASSERT_EQ(values.m_texts.size(), 15);
    EXPECT_EQ(values.m_texts[7], QStringLiteral("80.3"));
    values.m_texts[8].clear();
    // Blanks around a number are accepted, and a band that had no level gets one.
    values.m_texts[9] = QStringLiteral(" 77.5 ");
    // -1 stands for every text accepted; otherwise the result is the number of the refused band.
    EXPECT_EQ(values.Apply(spectrum), -1);
    EXPECT_EQ(spectrum.GetSpecLine(7), 80.25) << "a shown rounding is not stored";
    EXPECT_FALSE(spectrum.HasValue(8));
    EXPECT_EQ(spectrum.GetSpecLine(9), 77.5);
}

// Apply is all or nothing. Bands 20 and 21 hold good texts and come before the bad one in band 22,
// yet band 20 is still empty after the refusal.
TEST(AppCommandsSpectrumEditTest, ATextThatIsNoNumberChangesNothing)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    QSpectrum spectrum;
    CSpectrumEditValues values;
    values.Load(spectrum);
    values.m_texts[20] = QStringLiteral("85,5");
    values.m_texts[21] = QStringLiteral("85.5"); // a point is a decimal separator too
    values.m_texts[22] = QStringLiteral("85 dB");
    ValueLimits::TypedValue refused;
    EXPECT_EQ(values.Apply(spectrum, &refused), 22);
    EXPECT_EQ(refused.kind, ValueLimits::TypedValue::NotANumber);
    EXPECT_FALSE(spectrum.HasValue(20));
    // A number this time, but above the highest level of 199.9 dB, so the same band is refused for
    // another reason.
    values.m_texts[22] = QStringLiteral("200");
    EXPECT_EQ(values.Apply(spectrum, &refused), 22);
    EXPECT_EQ(refused.kind, ValueLimits::TypedValue::Outside);
    // An empty text is never refused. It means no level, and band 22 stays without one.
    values.m_texts[22].clear();
    EXPECT_EQ(values.Apply(spectrum), -1);
    EXPECT_EQ(spectrum.GetSpecLine(20), 85.5);
    EXPECT_EQ(spectrum.GetSpecLine(21), 85.5);
    EXPECT_FALSE(spectrum.HasValue(22));
}

// A refused level leaves the dialog open with a message, and the next accept() checks again. No
// band range is given, so the row number is the band number and row 30 is 1 kHz. Column 0 shows
// the frequency and column 1 the level.
TEST(AppCommandsSpectrumEditTest, TheDialogRefusesABadLevel)
{
    vt::test::LocaleGuard point(vt::test::pointLocale());
    auto prompt = std::make_shared<CScriptedPrompt>();
    // The scripted prompt answers for as long as this object lives, so the refusals are recorded
    // and no message box waits for a click.
    CPromptService::CScopedForm form(prompt);
    QSpectrum spectrum;
    CSpectrumEditDlg dlg(spectrum, QStringLiteral("Calibrated reference sound source"), QStringLiteral("Levels"));
    dlg.show();
    dlg.Table()->item(30, 1)->setText(QStringLiteral("abc"));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("The level at 1.0k Hz: \"abc\" is refused: it is not a number. The field keeps its value.")});
    // Leaves only the message of the second refusal for the next comparison.
    prompt->Clear();
    dlg.Table()->item(30, 1)->setText(QStringLiteral("250"));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("The level at 1.0k Hz: \"250\" is refused: the values of this field "
                                                          "lie from -199.9 dB to 199.9 dB. The field keeps its value.")});
    dlg.Table()->item(30, 1)->setText(QStringLiteral("90"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(spectrum.GetSpecLine(30), 90.0);
}

// The editor of a 100 Hz - 10 kHz project lists just those bands, leaves the others
// alone, and is wide enough for its whole title.
TEST(AppCommandsSpectrumEditTest, TheDialogShowsTheBandRangeAndItsWholeTitle)
{
    vt::test::LocaleGuard point(vt::test::pointLocale());
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm form(prompt);
    QSpectrum spectrum;
    spectrum.InsertSpecLine(10, 70.0, 1, QSpectrum::MS_MEASURED); // 10 Hz, outside the range
    const QString title = QStringLiteral("Calibrated reference sound source");
    // With the range 20 to 40 the row is the band number minus 20: row 0 is band 20 at 100 Hz and
    // row 20 is band 40 at 10 kHz. Both ends count, which gives 40 - 20 + 1 = 21 rows.
    CSpectrumEditDlg dlg(spectrum, title, QStringLiteral("Levels"), nullptr, 20, 40);
    dlg.show();
    QTableWidget* table = dlg.Table();
    ASSERT_EQ(table->rowCount(), 21);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("100.0"));
    EXPECT_EQ(table->item(20, 0)->text(), QStringLiteral("10.0k"));
    EXPECT_GE(dlg.width(), CSpectrumEditDlg::TitleWidth(title, dlg.font()));
    // The width has to be more than the bare text, so that there is room left beside the title.
    EXPECT_GT(CSpectrumEditDlg::TitleWidth(title, dlg.font()), QFontMetrics(dlg.font()).horizontalAdvance(title));

    table->item(0, 1)->setText(QStringLiteral("91.5"));
    table->item(20, 1)->setText(QStringLiteral("x"));
    dlg.accept();
    // The table moves to the refused row, so the user sees which level has to be corrected.
    EXPECT_EQ(table->currentRow(), 20) << "the refused level is the 10 kHz row";
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("The level at 10.0k Hz: \"x\" is refused: it is not a number. The field keeps its value.")});
    table->item(20, 1)->setText(QStringLiteral("77"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Levels are stored by band and not by row: row 0 goes to band 20 and row 20 to band 40. Band
    // 10 is not in the table and keeps its level.
    EXPECT_EQ(spectrum.GetSpecLine(20), 91.5);
    EXPECT_EQ(spectrum.GetSpecLine(40), 77.0);
    EXPECT_EQ(spectrum.GetSpecLine(10), 70.0);
}

} // namespace
