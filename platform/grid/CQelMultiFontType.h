#pragma once
// Cell type that draws texts with inline markup, character by character:
// "<:F,face,height,weight>" selects a font, "<:C,r,g,b>" the text colour,
// "<:S,-1>" and "<:S,1>" lower and raise the following characters and "<:S,0>"
// puts them back on the line in the font remembered by the last lowering or
// raising tag. Other tags are ignored; the Symbol face is drawn as Greek letters.
#include "platform/grid/CUGCellType.h"
#include "platform/grid/CUGFont.h"

#include <optional>

class CQelMultiFontType : public CUGCellType {
public:
    CQelMultiFontType();

    QString GetName() const override;
    QString GetUGID() const override;
    void OnDraw(QPainter* dc, QRect* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    // Width of the text without its tags, measured in the tag fonts, plus margins;
    // the height is always 2 so the type never asks for a taller row.
    void GetBestSize(QPainter* dc, QSize* size, CUGCell* cell) override;

    // Applies one tag body to the painter; 0 for F, C and S, 1 for other letters.
    int ParseTag(QPainter* dc, QString& body);
    // The font the last F or S tag selected (kit height at the drawing scale).
    const std::optional<CUGFont>& GetTagFont() const { return m_pFont; }

private:
    struct Applied {
        int result;
        QChar letter;
        int n;
    };
    Applied ApplyTag(QPainter* dc, const QString& body);
    void SelectFont(QPainter* dc, const CUGFont& font);
    // Starts a walk in the cell's font at the drawing scale.
    void BeginWalk(QPainter* dc, CUGCell* cell);
    int TextHeight(QPainter* dc) const;

    std::optional<CUGFont> m_pFont;
    CUGFont m_current;
    CUGFont m_lfSaved;
};
