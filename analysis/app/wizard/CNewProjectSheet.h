#pragma once
// The new-project wizard: the standard page, then, for the methods with a measurement
// surface, the surface and the geometry page. Every page is brought up to date each
// time it is shown. Load gives the pages the report defaults, Store takes the answers
// back; pages the user did not reach give back what they got.
#include <QWizard>

class CGeometryPage;
class CReportInfo;
class CStandardPage;
class CSurfacePage;

class CNewProjectSheet : public QWizard {
    Q_OBJECT
public:
    enum PageId { pageStandard = 0, pageSurface = 1, pageGeometry = 2 };

    explicit CNewProjectSheet(QWidget* pParent = nullptr);

    void Load(const CReportInfo& info, bool bAddToProjects);
    // Standard, filter, band range, environmental correction, shape and geometry.
    void Store(CReportInfo& info, bool* pAddToProjects) const;

    CStandardPage* StandardPage() const { return m_pStandard; }
    CSurfacePage* SurfacePage() const { return m_pSurface; }
    CGeometryPage* GeometryPage() const { return m_pGeometry; }

private:
    void onPageShown(int nId);

    CStandardPage* m_pStandard = nullptr;
    CSurfacePage* m_pSurface = nullptr;
    CGeometryPage* m_pGeometry = nullptr;
};
