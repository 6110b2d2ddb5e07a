#pragma once
// The test-report texts and the spreadsheet template a new project takes from its
// standard: title and subtitle, method line, result symbol, quantity and template name.
class CReportInfo;

class CReportTexts {
public:
    // Sets the texts from m_nStandard, m_nFilter and m_nEnvCorrType. A standard code
    // without texts keeps the title, subtitle, method line and template name.
    static void Apply(CReportInfo& info);
};
