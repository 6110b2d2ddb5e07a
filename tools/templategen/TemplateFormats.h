#pragma once
// The cell formats of one template workbook.
#include <xlsxwriter.h>

struct TemplateFormats
{
    lxw_format* m_pTitle = nullptr;    // sheet titles
    lxw_format* m_pHeading = nullptr;  // column headings of the band table
    lxw_format* m_pBold = nullptr;     // section headings
    lxw_format* m_pLabel = nullptr;    // labels of the header block
    lxw_format* m_pLabelWrap = nullptr;
    lxw_format* m_pFrequency = nullptr;
    lxw_format* m_pLevel = nullptr;    // levels in dB, one decimal
    lxw_format* m_pTime = nullptr;     // reverberation times, two decimals
    lxw_format* m_pBandText = nullptr; // marks and verdicts in the band table
    lxw_format* m_pSumLabel = nullptr;
    lxw_format* m_pSumLevel = nullptr;
    lxw_format* m_pSumTime = nullptr;
    lxw_format* m_pSumText = nullptr;
    lxw_format* m_pValue = nullptr;    // header values, general
    lxw_format* m_pValueWrap = nullptr;
    lxw_format* m_pValue1 = nullptr;   // one decimal
    lxw_format* m_pValue2 = nullptr;   // two decimals
    lxw_format* m_pValue0 = nullptr;   // whole numbers
    lxw_format* m_pUnit = nullptr;
    lxw_format* m_pNote = nullptr;     // footnotes and remark lines

    static TemplateFormats Create(lxw_workbook* workbook);
};
