#pragma once
// What the measurement running dialogs need of the program around them: the window they
// open on, the set-ups and the instrument they measure with, the equipment lines and
// display settings each data set starts from (and takes back when the user accepts one),
// the two run switches, and the document the data sets go to. Mirelda's frame and
// application give it through CFrameMeasRunHost.
#include <QStringList>

#include "platform/meastool/CDispInfo.h"

class CMeasSetup;
class CMuxSetup;
class QMeasCtrlData;
class QWidget;

namespace mirelda {

class CReadInstrument;

class IMeasRunHost {
public:
    virtual ~IMeasRunHost() = default;

    // The dialogs' parent: they are placed beside it and repaint it as devices start.
    virtual QWidget* Window() const = 0;
    virtual CMeasSetup& MeasSetup() const = 0;
    virtual CMuxSetup& MuxSetup() const = 0;
    // nullptr when there is no instrument reader.
    virtual CReadInstrument* Reader() const = 0;

    // The equipment lines every new data set carries.
    virtual QStringList Equipment() const = 0;
    virtual void SetEquipment(const QStringList& lines) = 0;

    // The display settings of level (bLevel) or reverberation data sets: the main graph,
    // the second one (the difference graph, or Lt) and the page shown last.
    struct Display {
        CDispInfo info;
        CDispInfo second;
        int nPage = 0;
    };
    virtual Display GetDisplay(bool bLevel) const = 0;
    virtual void SetDisplay(bool bLevel, const Display& display) = 0;

    // The "Display Accept/Discard Dialog" switch: the multiplexer's set-up is shown before
    // a start and each data set offered in the data-set window before it is stored.
    virtual bool ShowsDialogs() const = 0;
    // The document is saved after each stored data set.
    virtual bool AutoSaves() const = 0;
    virtual void AddDataSet(const QMeasCtrlData& data) = 0;
    // As File > Save.
    virtual void SaveDocument() = 0;

    // The cursor band of the document and its views (the band-by-band run follows it).
    virtual int CursorBand() const = 0;
    virtual void SetCursorBand(int band) = 0;
};

} // namespace mirelda
