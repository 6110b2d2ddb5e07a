/*
 * Decides which surface shapes a standard offers and converts between shape codes and grid cells.
 * The table kShapes serves the nine-cell grid; ISO 3745 has its own two shapes, which borrow cells
 * 0 and 1. A cell number therefore has a meaning only together with the standard. Activate fits
 * the stored shape to the standard before the page is shown, and OnLeave turns the checked cell
 * back into a shape.
 */
#include "analysis/app/wizard/CSurfacePageValues.h"

#include "analysis/model/document/ProjectCodes.h"

namespace {
using namespace SurfaceShape;
constexpr StandardCode::Code kSurfacePageValuesIso3745 = StandardCode::Iso3745;
constexpr Code kSphere = Sphere;
constexpr Code kFreeHemisphere = FreeHemisphere;
constexpr Code kBox1 = Box1;

// Rows box, hemisphere, cylinder; columns 1, 2, 3 reflecting planes.
constexpr Code kShapes[CSurfacePageValues::kCells] = {Box1, Box2, Box3, Hemisphere1, Hemisphere2, Hemisphere3,
                                                     Cylinder1, Cylinder2, Cylinder3};

bool noCylinders(StandardCode::Code nStandard) { return !StandardCode::AllowsCylinders(nStandard); }
} // namespace

SurfaceShape::Code CSurfacePageValues::ShapeOfCell(int nCell) { return nCell >= 0 && nCell < kCells ? kShapes[nCell] : kBox1; }

// The two free-field shapes are not in kShapes, so they are matched first, to the cells where
// LayoutOf puts them.
int CSurfacePageValues::CellOfShape(SurfaceShape::Code nShape)
{
    if (nShape == kSphere)
        return 0;
    if (nShape == kFreeHemisphere)
        return 1;
    for (int i = 0; i < kCells; ++i)
        if (kShapes[i] == nShape)
            return i;
    return 0;
}

QString CSurfacePageValues::ShapeText(SurfaceShape::Code nShape)
{
    switch (nShape) {
    case Hemisphere1: return QStringLiteral("Hemisphere");
    case Hemisphere2: return QStringLiteral("Hemisphere 1/2");
    case Hemisphere3: return QStringLiteral("Hemisphere 1/4");
    case Box1:
    case Box2:
    case Box3: return QStringLiteral("Parallelpiped");
    case Cylinder1: return QStringLiteral("Cylinder");
    case Cylinder2: return QStringLiteral("Cylinder 1/2");
    case Cylinder3: return QStringLiteral("Cylinder 1/4");
    case kSphere: return QStringLiteral("Sphere");
    case kFreeHemisphere: return QStringLiteral("Hemisphere");
    default: return QString();
    }
}

// A cylinder shares the picture of the hemisphere with the same number of planes; for instance
// Cylinder2 and Hemisphere2 both give 149. An unknown shape gives 0.
int CSurfacePageValues::PictureOfShape(SurfaceShape::Code nShape)
{
    switch (nShape) {
    case Hemisphere1:
    case Cylinder1: return 150;
    case Hemisphere2:
    case Cylinder2: return 149;
    case Hemisphere3:
    case Cylinder3: return 148;
    case Box1: return 151;
    case Box2: return 152;
    case Box3: return 153;
    case kSphere: return 154;
    case kFreeHemisphere: return 155;
    default: return 0;
    }
}

CSurfacePageValues::Layout CSurfacePageValues::LayoutOf(StandardCode::Code nStandard)
{
    Layout layout;
    if (nStandard == kSurfacePageValuesIso3745) {
        layout.bFreeField = true;
        layout.bCylinders = false;
        layout.aHeads[0] = QStringLiteral("Anechoic room:");
        layout.aHeads[1] = QStringLiteral("Hemi anechoic room:");
        // Cells 2 to 8 and the third head keep their Layout defaults, so the page hides them.
        const Code shapes[2] = {kSphere, kFreeHemisphere};
        for (int i = 0; i < 2; ++i) {
            layout.aVisible[i] = true;
            layout.aTexts[i] = ShapeText(shapes[i]);
            layout.aPictures[i] = PictureOfShape(shapes[i]);
        }
        return layout;
    }
    layout.bCylinders = !noCylinders(nStandard);
    layout.aHeads[0] = QStringLiteral("1 reflecting plane: ");
    layout.aHeads[1] = QStringLiteral("2 reflecting planes: ");
    layout.aHeads[2] = QStringLiteral("3 reflecting planes: ");
    for (int i = 0; i < kCells; ++i) {
        // Cells 0 to 5 are the box and hemisphere rows; 6 to 8 are the cylinders. Their texts and
        // pictures are filled in even when the row is hidden.
        layout.aVisible[i] = i < 6 || layout.bCylinders;
        layout.aTexts[i] = ShapeText(kShapes[i]);
        layout.aPictures[i] = PictureOfShape(kShapes[i]);
    }
    return layout;
}

void CSurfacePageValues::Activate(StandardCode::Code nStandard)
{
    if (nStandard == kSurfacePageValuesIso3745) {
        if (m_nShape != kSphere && m_nShape != kFreeHemisphere)
            m_nShape = kSphere;
        return;
    }
    // A shape the new standard still offers is kept. A sphere left from ISO 3745 or a cylinder
    // that is no longer allowed becomes the box over one plane.
    if (noCylinders(nStandard) && IsCylinder(m_nShape))
        m_nShape = kBox1;
    if (m_nShape == kSphere || m_nShape == kFreeHemisphere)
        m_nShape = kBox1;
}

void CSurfacePageValues::OnLeave(StandardCode::Code nStandard, int nCheckedCell)
{
    if (nStandard == kSurfacePageValuesIso3745) {
        // ShapeOfCell would read cell 1 as Box2, so ISO 3745 is handled apart. With no cell
        // checked the result is the sphere here, and the box over one plane below.
        m_nShape = nCheckedCell == 1 ? kFreeHemisphere : kSphere;
        return;
    }
    m_nShape = ShapeOfCell(nCheckedCell);
}
