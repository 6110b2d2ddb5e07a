#pragma once
// The data-set window: per activated channel a tab with the band table (Leq and maximum
// for levels, primary and secondary reverberation times) and its graph, the display
// settings of the data set (its display info: cursor band, full scale and range of the
// channel's graph, in dB for levels and in seconds for reverberation times), and either
// Close (the viewer) or Accept and Discard; in the latter, Escape and the window's close
// box ask before the data set is discarded, the Discard button does not. The graphs are the library's spectrum graphs:
// the first quantity as bars, the second as a line over them.
// The display settings and the tab shown go back into the data set with ApplyDisplay.
#include <QDialog>

#include "platform/meastool/CDispInfo.h"
#include "platform/meastool/gui/CGraphContent.h"

class CGraphView;
class QComboBox;
class QMeasCtrlData;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class CPowTableWnd : public QDialog {
    Q_OBJECT
public:
    CPowTableWnd(const QMeasCtrlData& data, bool bView, QWidget* pParent = nullptr);

    void ApplyDisplay(QMeasCtrlData& data) const;
    CDispInfo Display() const { return m_Disp; }
    QTabWidget* Tabs() const { return m_pTabs; }
    // The table of channel 1 or 2; nullptr when that channel has no tab.
    QTableWidget* Table(int channel) const;
    // The graph of channel 1 or 2; nullptr when that channel has no tab.
    CGraphView* Graph(int channel) const;

    // The question Escape asks before a measured data set is discarded.
    static constexpr const char* kDiscardQuestion = "Discard this measurement?";
    void reject() override;

private:
    void displayChanged();
    void tabChanged(int index);
    // Gives graph index the cursor and the scale of its channel.
    void updateGraph(int index);

    bool m_bView = false;
    bool m_bReverb = false;
    CDispInfo m_Disp;
    QTabWidget* m_pTabs = nullptr;
    QList<int> m_channels;
    QList<QTableWidget*> m_tables;
    QList<CGraphView*> m_graphs;
    QList<CGraphContent> m_contents;
    QComboBox* m_pCursor = nullptr;
    QSpinBox* m_pFullScale = nullptr;
    QSpinBox* m_pRange = nullptr;
    bool m_bUpdating = false;
};
