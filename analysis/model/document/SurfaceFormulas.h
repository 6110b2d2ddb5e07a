#pragma once
// The measurement-surface formulas: the characteristic source dimension d0 of the
// reference box and the areas of the box, hemisphere and cylinder surfaces over 1, 2 or 3
// reflecting planes, and the free-field surfaces. Lengths in metres, areas in square
// metres. A negative or non-finite length counts as 0; a number of planes other than 1, 2
// or 3 gives -1.0. The project, the wizard, the job and the test reports all compute here.
#include <optional>

#include "analysis/model/document/CSurfaceGeometry.h"
#include "analysis/model/document/ProjectCodes.h"

double CalcRefBoxD0(double l1, double l2, double l3, int nPlanes);
// The box at the distance d around the reference box.
double CalcBoxArea(double d, double l1, double l2, double l3, int nPlanes);
double CalcHemisphereArea(double r, int nPlanes);
double CalcCylinderArea(double r, double h, int nPlanes);

// The surfaces in a free field (ISO 3745): the sphere 4 pi r^2 and the hemisphere over
// the floor 2 pi r^2.
double CalcSphereArea(double r);
double CalcFreeHemisphereArea(double r);

// The shapes a caller computes S for.
enum class SurfaceFamily {
    OverPlanes, // hemisphere, box and cylinder over 1, 2 or 3 reflecting planes
    FreeField,  // sphere and hemisphere over the floor
};
// S of the shape nShape (ProjectCodes.h) of the family asked for, from g: the box at
// g.dDistance around g.box, the hemisphere of g.dRadius, the cylinder of g.dRadius and
// g.dHeight over the shape's own planes (SurfaceShape::PlanesOf); the sphere and the free
// hemisphere of g.dRadius. No value for a shape of another family or outside the table.
std::optional<double> CalcShapeArea(SurfaceShape::Code nShape, const CSurfaceGeometry& g, SurfaceFamily family);
