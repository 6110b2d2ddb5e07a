/*
 * Checks how a Qt string becomes the UTF-8 text of a cell: line ends turn into line feeds, control
 * characters into _xHHHH_ escapes, and overlong text is cut.
 */
#include "platform/workbook/CCellText.h"

#include "platform/workbook/CWorkbookLimits.h"

#include <gtest/gtest.h>

namespace {

TEST(CCellText, KeepsLineFeedsAndFoldsCarriageReturns)
{
    EXPECT_EQ(CCellText::Encode(QStringLiteral("first\nsecond")), "first\nsecond");
    EXPECT_EQ(CCellText::Encode(QStringLiteral("a\r\nb\rc")), "a\nb\nc");
    EXPECT_EQ(CCellText::Encode(QStringLiteral("tab\there")), "tab\there");
    EXPECT_EQ(CCellText::Encode(QString::fromUtf8("\xC2\xB0" "C, m\xC2\xB3")), "\xC2\xB0" "C, m\xC2\xB3");
}

TEST(CCellText, EscapesCharactersXmlCannotHold)
{
    EXPECT_EQ(CCellText::Encode(QString(QChar(1)) + QStringLiteral("x")), "_x0001_x");
    EXPECT_EQ(CCellText::Encode(QString(QChar(0x1F))), "_x001F_");
    // A literal escape sequence in the text survives being read back.
    EXPECT_EQ(CCellText::Encode(QStringLiteral("_x0041_")), "_x005F_x0041_");
    // Only four hex digits between "_x" and "_" read as an escape, so this text needs no
    // protection.
    EXPECT_EQ(CCellText::Encode(QStringLiteral("_x00_ and a_b")), "_x00_ and a_b");
}

TEST(CCellText, CutsTextAtTheCellLimitWithoutSplittingACharacter)
{
    EXPECT_EQ(CCellText::Encode(QString(40000, QLatin1Char('a'))).size(), size_t(CWorkbookLimits::kMaxCellText));
    QString text(CWorkbookLimits::kMaxCellText - 1, QLatin1Char('a'));
    // The first surrogate would just fit and the second would not, so the whole character goes and
    // the text ends one UTF-16 unit short.
    text += QString::fromUcs4(U"\U0001D11E"); // a pair of surrogates across the limit
    const QString back = QString::fromStdString(CCellText::Encode(text));
    EXPECT_EQ(back.size(), CWorkbookLimits::kMaxCellText - 1);
}

} // namespace
