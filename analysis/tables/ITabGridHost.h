#pragma once
// What a measurement table needs of the view that holds it: the project, the list it
// shows, and the write-back of typed values, titles and inclusion states. The view is
// the table's parent widget and implements this.
#include <QString>

#include "platform/framework/archive/WinTypes.h"

class CPowerDataList;
class CVantoraDoc;
class QWidget;

class ITabGridHost {
public:
    virtual ~ITabGridHost() = default;

    virtual CVantoraDoc* GetDocument() const = 0;
    // The project list with the table's id (122 to 126), else nullptr.
    virtual CPowerDataList* GetList() const = 0;

    // One band of the measurement whose value (or correction) column is nCol: typed
    // values (bManual) get status 16, cleared ones 4; bRecalc recalculates the list.
    virtual void SetMeasValue(int nCol, double dValue, int nBand, bool bManual, bool bRecalc) = 0;
    // Renames the measurement whose group starts at nCol.
    virtual void SetMeasTitle(int nCol, const QString& sTitle) = 0;
    // Includes (0) or excludes (1) the measurement whose group holds nCol.
    virtual void SetMeasStatus(int nCol, BYTE nStatus) = 0;
};

// The project of the view that holds a grid (the grid's parent widget); nullptr when
// that is no host.
CVantoraDoc* GetHostDocument(const QWidget* pGrid);
