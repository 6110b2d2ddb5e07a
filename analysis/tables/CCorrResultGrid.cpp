/*
 * Gives the correction tables their fonts, cell defaults, markup and heading cells, and print
 * margins. The constructor registers the texts and adds the fonts; SetupGrid then uses the default
 * font and adds the rich-text cell type. SetMarkup needs the index of that type, so SetupGrid has
 * to run before it. Heading clicks and the context menu are passed on to CGridSelection.
 */
#include "analysis/tables/CCorrResultGrid.h"

#include "analysis/model/CAppSettings.h"
#include "analysis/model/IAppContext.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "analysis/tables/CGridSelection.h"
#include "analysis/tables/ITabGridHost.h"

CCorrResultGrid::CCorrResultGrid(QWidget* parent) : CUGCtrl(parent)
{
    CCorrTableStrings::Register();
    m_nFontDefault = AddFont(QStringLiteral("Arial"), 15, 400);
    m_nFontLabel = AddFont(QStringLiteral("Arial"), 15, 500);
    m_nFontHeading = AddFont(QStringLiteral("Arial"), 16, 600);
}

CVantoraDoc* CCorrResultGrid::GetDoc() const
{
    return GetHostDocument(this);
}

const CAppSettings& CCorrResultGrid::Settings()
{
    // The static object outlives the call, so the returned reference stays valid without a context
    // too.
    static const CAppSettings defaults;
    const IAppContext* app = GetAppContext();
    return app ? app->GetSettings() : defaults;
}

void CCorrResultGrid::SetupGrid()
{
    CUGCell cell;
    // Starts from the present default, so the properties not set here are kept.
    GetGridDefault(&cell);
    cell.SetReadOnly(1);
    cell.SetNumberDecimals(1);
    SetGridDefault(&cell);
    SetDefFont(m_nFontDefault);
    SetMultiSelectMode(1);
    SetUserSizingMode(0);
    EnableMenu(1);
    SetGridLines(0);
    EnableCellOverLap(0);

    const CAppSettings& settings = Settings();
    PrintSetOption(UG_PRINT_FRAME, 0);
    PrintSetOption(UG_PRINT_LEFTMARGIN, settings.m_PageSetup_Result.m_nLeftMargin);
    PrintSetOption(UG_PRINT_TOPMARGIN, settings.m_PageSetup_Result.m_nTopMargin);
    PrintSetOption(UG_PRINT_RIGHTMARGIN, 0);
    PrintSetOption(UG_PRINT_BOTTOMMARGIN, 0);

    // Until this call m_nMultiFontIdx is still 0 and does not stand for the rich-text type.
    m_nMultiFontIdx = AddCellType(&m_MultiFont);
}

void CCorrResultGrid::SetMarkup(int col, long row, const QString& text)
{
    QuickSetText(col, row, text);
    QuickSetCellType(col, row, m_nMultiFontIdx);
}

void CCorrResultGrid::SetHeading(int col, long row, const QString& text)
{
    QuickSetText(col, row, text);
    QuickSetFont(col, row, m_nFontHeading);
    QuickSetAlignment(col, row, UG_ALIGNCENTER | UG_ALIGNVCENTER);
}

void CCorrResultGrid::OnTH_LClicked(int, long, int, QRect*, QPoint* point, int)
{
    if (point)
        CGridSelection::SelectColumn(*this, *point);
}

void CCorrResultGrid::OnSH_LClicked(int, long row, int, QRect*, QPoint* point, int)
{
    if (point)
        CGridSelection::SelectRow(*this, row, *point);
}

void CCorrResultGrid::OnCB_LClicked(int, QRect*, QPoint*, int)
{
    // Unlike SelectColumn and SelectRow, SelectAll does not call RedrawAll itself, so the handler
    // does it.
    CGridSelection::SelectAll(*this);
    RedrawAll();
}

int CCorrResultGrid::OnMenuStart(int, long, int)
{
    return CGridSelection::ShowParentMenu(*this);
}
