#pragma once
// The per-position K1 tables' content on either band scale (standards that correct
// every microphone position on its own): the fixed columns (corrected and uncorrected
// average, K1(Tot), N) and one group of four columns per included measurement (its
// level, the background level at the same list position, K1i and a status character).
#include <QList>
#include <QString>

#include "analysis/model/document/ProjectCodes.h"

class CCalc;
class CQelMultiFontType;
class CTabGrid;
class CVantoraDoc;
class QSpectrum;

class CBgnPosLayout {
public:
    // Builds the table after the base set-up; returns whether values are shown
    // (background-noise correction on and K1 per measurement present).
    static bool Setup(CTabGrid& grid, CQelMultiFontType& multiFont, int filter);
    // The group g from the measurement at list position (the "Average" is 0).
    static void FillPositionColumns(CTabGrid& grid, int filter, const QString& title, int g, int position,
                                    int multiFontIdx);

    static QString GetLegendText(StandardCode::Code nStandard, unsigned int nCtrlId);

    // The per-position K1 of the table: m_aK1Rss for the reference-source table
    // (control id 108), else m_aK1.
    static const QList<QSpectrum>& K1Array(const CCalc& calc, unsigned int nCtrlId);
    // Element of the K1 array that belongs to the measurement at list position
    // (from 1) forming group g: where the array holds every measurement pair, the
    // pair at that position; where it holds the included measurements only, element g.
    static int K1Index(const CVantoraDoc& doc, unsigned int nCtrlId, int g, int position);

    static void DrawLowerBandLine(CTabGrid& grid, int filter, int lower);

private:
    static void WriteFixedColumns(CTabGrid& grid, int filter, bool bShow);
    static void DrawLines(CTabGrid& grid, int filter);
};
