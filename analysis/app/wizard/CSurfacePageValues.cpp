#include "analysis/app/wizard/CSurfacePageValues.h"

namespace {
constexpr int kSurfacePageValuesIso3745 = 5;
constexpr int kSphere = 9;
constexpr int kFreeHemisphere = 10;
constexpr int kBox1 = 3;

// Rows box, hemisphere, cylinder; columns 1, 2, 3 reflecting planes.
constexpr int kShapes[CSurfacePageValues::kCells] = {3, 4, 5, 0, 1, 2, 6, 7, 8};

bool noCylinders(int nStandard) { return nStandard == 0 || nStandard == 5 || nStandard == 2 || nStandard == 3; }
} // namespace

int CSurfacePageValues::ShapeOfCell(int nCell) { return nCell >= 0 && nCell < kCells ? kShapes[nCell] : kBox1; }

int CSurfacePageValues::CellOfShape(int nShape)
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

QString CSurfacePageValues::ShapeText(int nShape)
{
    switch (nShape) {
    case 0: return QStringLiteral("Hemisphere");
    case 1: return QStringLiteral("Hemisphere 1/2");
    case 2: return QStringLiteral("Hemisphere 1/4");
    case 3:
    case 4:
    case 5: return QStringLiteral("Parallelpiped");
    case 6: return QStringLiteral("Cylinder");
    case 7: return QStringLiteral("Cylinder 1/2");
    case 8: return QStringLiteral("Cylinder 1/4");
    case kSphere: return QStringLiteral("Sphere");
    case kFreeHemisphere: return QStringLiteral("Hemisphere");
    default: return QString();
    }
}

int CSurfacePageValues::PictureOfShape(int nShape)
{
    switch (nShape) {
    case 0:
    case 6: return 150;
    case 1:
    case 7: return 149;
    case 2:
    case 8: return 148;
    case 3: return 151;
    case 4: return 152;
    case 5: return 153;
    case kSphere: return 154;
    case kFreeHemisphere: return 155;
    default: return 0;
    }
}

CSurfacePageValues::Layout CSurfacePageValues::LayoutOf(int nStandard)
{
    Layout layout;
    if (nStandard == kSurfacePageValuesIso3745) {
        layout.bFreeField = true;
        layout.bCylinders = false;
        layout.aHeads[0] = QStringLiteral("Anechoic room:");
        layout.aHeads[1] = QStringLiteral("Hemi anechoic room:");
        const int shapes[2] = {kSphere, kFreeHemisphere};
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
        layout.aVisible[i] = i < 6 || layout.bCylinders;
        layout.aTexts[i] = ShapeText(kShapes[i]);
        layout.aPictures[i] = PictureOfShape(kShapes[i]);
    }
    return layout;
}

void CSurfacePageValues::Activate(int nStandard)
{
    if (nStandard == kSurfacePageValuesIso3745) {
        if (m_nShape != kSphere && m_nShape != kFreeHemisphere)
            m_nShape = kSphere;
        return;
    }
    if (noCylinders(nStandard) && m_nShape >= 6 && m_nShape <= 8)
        m_nShape = kBox1;
    if (m_nShape == kSphere || m_nShape == kFreeHemisphere)
        m_nShape = kBox1;
}

void CSurfacePageValues::OnLeave(int nStandard, int nCheckedCell)
{
    if (nStandard == kSurfacePageValuesIso3745) {
        m_nShape = nCheckedCell == 1 ? kFreeHemisphere : kSphere;
        return;
    }
    m_nShape = ShapeOfCell(nCheckedCell);
}
