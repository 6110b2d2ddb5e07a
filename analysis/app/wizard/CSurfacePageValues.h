#pragma once
// The logic of the wizard's surface page: the shapes a standard offers in the page's
// grid of three rows (box, hemisphere, cylinder) by three columns (1, 2, 3 reflecting
// planes), the texts of the grid, and the shape code (m_nShape) of a chosen cell.
// ISO 3745 offers only two cells, the sphere (9) and the hemisphere (10) of the free
// field.
#include <QString>

#include "analysis/model/document/ProjectCodes.h"

class CSurfacePageValues {
public:
    static constexpr int kRows = 3;
    static constexpr int kColumns = 3;
    static constexpr int kCells = kRows * kColumns;

    // The shape of a cell (row * 3 + column) for the standards other than ISO 3745.
    static SurfaceShape::Code ShapeOfCell(int nCell);
    // The cell of a shape code; a code outside 0 to 10 gives cell 0.
    static int CellOfShape(SurfaceShape::Code nShape);
    // The text of a shape's radio button and the picture of a shape (bitmap 148 to 155).
    static QString ShapeText(SurfaceShape::Code nShape);
    static int PictureOfShape(SurfaceShape::Code nShape);

    // What the page shows for a standard.
    struct Layout {
        bool bFreeField = false;     // ISO 3745: two cells only
        bool bCylinders = true;      // the cylinder row
        QString aHeads[kColumns];    // the column heads; "" for a hidden one
        bool aVisible[kCells] = {};  // cells shown
        QString aTexts[kCells];      // radio texts
        int aPictures[kCells] = {};  // picture of each cell
    };
    static Layout LayoutOf(StandardCode::Code nStandard);

    // Activation: a shape the standard does not offer becomes its first one (9 for
    // ISO 3745, else the box over one plane, 3).
    void Activate(StandardCode::Code nStandard);
    // Next or Back with the checked cell (-1 for none).
    void OnLeave(StandardCode::Code nStandard, int nCheckedCell);

    SurfaceShape::Code m_nShape = SurfaceShape::Box1;
};
