#pragma once
// The directivity tables' content on either band scale, written into a measurement
// table base (1/3-octave or octave): the free-field table (DI*max, VI*, N and DI* per
// position) and the ISO 3745 table (N, then DI and Q per position). The four table
// classes run these after their base's set-up.
#include <QString>

class CCalc;
class CTabGrid;
class CVantoraDoc;

class CDIGridLayout {
public:
    static void SetupFreeField(CTabGrid& grid, int filter);
    static void AddPositionColumn(CTabGrid& grid, int filter, const QString& title, int i);
    static void SetupIso3745(CTabGrid& grid, int filter);
    static void AddPositionColumns(CTabGrid& grid, int filter, const QString& title, int i);

    // Thin left and top lines on the first band row shown, all columns but the last.
    static void DrawLowerBandLine(CTabGrid& grid, int filter, int lower);
    // The project's band range, within the bands the table shows.
    static int LowerBand(const CTabGrid& grid, int filter);
    static int UpperBand(const CTabGrid& grid, int filter);

    // Number of positions in a band: the sum of the average counts of the position
    // spectra; 0 when none counts.
    static int PositionCount(const CCalc& calc, int band);

    // The line put before the legend of a project whose directivity cannot be had: the
    // background noise correction is on and the position and background measurements
    // do not pair one to one. Empty otherwise.
    static QString PairingNote(const CVantoraDoc* doc);

    static QString FreeFieldLegend(int filter);
    static QString Iso3745Legend();

private:
    static void WriteTitle(CTabGrid& grid, int col, const QString& title);
    static void JoinClosingRows(CTabGrid& grid);
};
