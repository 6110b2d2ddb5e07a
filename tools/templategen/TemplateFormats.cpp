/*
 * Builds the set of cell formats that the sheets of one workbook share. Create starts each format
 * from Base, or from Number when its cells need a number pattern, then adds the properties that
 * set it apart. The formats belong to the workbook, so the returned struct holds plain pointers
 * that are valid only until that workbook is closed.
 */
#include "TemplateFormats.h"

namespace {

lxw_format* Base(lxw_workbook* workbook)
{
    lxw_format* format = workbook_add_format(workbook);
    format_set_font_name(format, "Arial");
    format_set_font_size(format, 10);
    return format;
}

// The pattern changes only what is shown: with "0.0" a level of 85.26 reads 85.3 while the cell
// keeps 85.26.
lxw_format* Number(lxw_workbook* workbook, const char* pattern)
{
    lxw_format* format = Base(workbook);
    format_set_num_format(format, pattern);
    return format;
}

// Changes the format it is given and returns the same pointer, so it needs a fresh one; given
// m_pLevel, it would restyle the ordinary levels too.
lxw_format* Sum(lxw_format* format)
{
    format_set_bold(format);
    format_set_top(format, LXW_BORDER_THIN);
    return format;
}

} // namespace

TemplateFormats TemplateFormats::Create(lxw_workbook* workbook)
{
    TemplateFormats f;
    f.m_pTitle = Base(workbook);
    format_set_bold(f.m_pTitle);
    format_set_font_size(f.m_pTitle, 14);

    f.m_pHeading = Base(workbook);
    format_set_bold(f.m_pHeading);
    format_set_text_wrap(f.m_pHeading);
    format_set_align(f.m_pHeading, LXW_ALIGN_CENTER);
    // Horizontal and vertical alignment are stored separately, so this call does not undo the one
    // before.
    format_set_align(f.m_pHeading, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bottom(f.m_pHeading, LXW_BORDER_THIN);
    format_set_pattern(f.m_pHeading, LXW_PATTERN_SOLID);
    format_set_bg_color(f.m_pHeading, 0xDDE6F0);

    f.m_pBold = Base(workbook);
    format_set_bold(f.m_pBold);
    f.m_pLabel = Base(workbook);
    f.m_pLabelWrap = Base(workbook);
    format_set_text_wrap(f.m_pLabelWrap);
    format_set_align(f.m_pLabelWrap, LXW_ALIGN_VERTICAL_TOP);

    f.m_pFrequency = Number(workbook, "General");
    format_set_align(f.m_pFrequency, LXW_ALIGN_LEFT);
    f.m_pLevel = Number(workbook, "0.0");
    f.m_pTime = Number(workbook, "0.00");
    f.m_pBandText = Base(workbook);
    f.m_pSumLabel = Sum(Base(workbook));
    f.m_pSumLevel = Sum(Number(workbook, "0.0"));
    f.m_pSumTime = Sum(Number(workbook, "0.00"));
    f.m_pSumText = Sum(Base(workbook));

    f.m_pValue = Base(workbook);
    format_set_align(f.m_pValue, LXW_ALIGN_LEFT);
    f.m_pValueWrap = Base(workbook);
    format_set_text_wrap(f.m_pValueWrap);
    format_set_align(f.m_pValueWrap, LXW_ALIGN_VERTICAL_TOP);
    f.m_pValue1 = Number(workbook, "0.0");
    format_set_align(f.m_pValue1, LXW_ALIGN_LEFT);
    f.m_pValue2 = Number(workbook, "0.00");
    format_set_align(f.m_pValue2, LXW_ALIGN_LEFT);
    f.m_pValue0 = Number(workbook, "0");
    format_set_align(f.m_pValue0, LXW_ALIGN_LEFT);
    f.m_pUnit = Base(workbook);
    f.m_pNote = Base(workbook);
    format_set_italic(f.m_pNote);
    return f;
}
