#pragma once
// Works out the formulas of a workbook's worksheets and stores each value in its cell,
// so that a program that shows the stored values on opening (LibreOffice by default)
// shows what the formulas give and not the 0 of a template.
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include <string>
#include <vector>

class CXlsxSheet;

class CXlsxCalculation
{
public:
    struct Sheet
    {
        QString m_sName;
        CXlsxSheet* m_pSheet = nullptr; // null for a chart sheet or one that cannot be read
    };

    // The cells whose formulas could not be worked out, named "Report!B5" in sheet order;
    // they keep no stored value, so the spreadsheet program works them out itself.
    static QStringList Run(const std::vector<Sheet>& sheets, const std::vector<std::string>& sharedStrings);

    // The text of a shared or inline string item: its runs, without the phonetic guides.
    static std::string ItemText(const pugi::xml_node& item);
};
