#pragma once
// The legend page of a printed table: a grid of one cell, 800 x 400 grid pixels, holding
// the table's legend as left-aligned multi-line text in Arial 15/400 without border.
#include <QString>

class CUGCtrl;

class CPrintLegend {
public:
    // Makes legend that one cell; the page is then printed as the range (0, 0, 0, 0).
    static void Prepare(CUGCtrl& legend, const QString& sText);

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 400;
};
