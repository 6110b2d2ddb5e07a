#pragma once
// Result values as the export, the result sheets and the test reports show them, so
// that every output of a project gives the same figure.
#include <QString>

#include "analysis/model/document/ProjectCodes.h"

class CResultText {
public:
    // The A-weighted sound power level: with exact rating to 0.1 dB with the user's
    // decimal separator ("87.9", "87,9"), otherwise rounded to the whole decibel, halves
    // away from zero ("88"); " " (one blank) for a level without value.
    static QString LevelA(double dLWA, bool bExactRating);
    // The measurement surface of a shape code (0 to 8) and its reflecting planes, as the
    // result table and the test report name it ("Hemisphere 1/2, 2 reflecting planes");
    // another code is named as the box on one plane.
    static QString ShapeText(SurfaceShape::Code nShape);
};
