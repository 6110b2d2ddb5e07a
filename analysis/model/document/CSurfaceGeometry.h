#pragma once
// The geometry of a project's report as values: the reference box, the test room and the
// measurement surface. The wizard, File > New, the paste of a project and the test reports
// move them whole, so a field added here reaches every one of them.

// The reference box l1 x l2 x l3, m.
struct CReferenceBox {
    double dL1;
    double dL2;
    double dL3;
};

// The test room, m.
struct CTestRoom {
    double dLength;
    double dWidth;
    double dHeight;
};

// The measurement surface around the reference box: d0, the radius, height or distance of
// the shape and the area S (m, m²).
struct CSurfaceGeometry {
    CReferenceBox box;
    double dD0;
    double dRadius;
    double dHeight;
    double dDistance;
    double dAreaS;
};
