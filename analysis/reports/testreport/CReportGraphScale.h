#pragma once
// The automatic top of a graph's value axis: dStart, raised in steps of dStep until it
// is not below the highest value. Values that are not finite are left out, so no level
// can make the search endless.
class CReportGraphScale {
public:
    static double AutoTop(double dMax, double dStart, double dStep);
};
