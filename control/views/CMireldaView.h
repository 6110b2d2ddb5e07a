#pragma once
// The right pane of the main window: two live graphs of the instrument's current
// 1/3-octave spectrum (channel 1 above, channel 2 below) with a cursor band whose
// centre frequency and levels are shown beside them, overload lamps, and full scale and
// range of each graph's level axis. The main frame hands it the live-level blocks
// (OnLiveData) and moves its cursor band; the selected data set of the tree is drawn in
// the graphs as a line. It prints both graphs and copies the graph last clicked.
#include <QVector>
#include <QWidget>

#include <functional>
#include <utility>

#include "control/instrument/LiveLevelData.h"
#include "platform/framework/docview/CView.h"

class CMeasSetup;
class QLabel;
class QLineEdit;
class QMeasCtrlData;
class QPainter;
class QPrinter;
class QSpinBox;
class QToolButton;

namespace mirelda {

class CLiveGraph;
class CMireldaDoc;
class CMireldaSettings;
class IFileDialogs;

class CMireldaView : public QWidget, public CView {
    Q_OBJECT
public:
    static constexpr int kLiveBands = 45;
    static constexpr double kPrintWidth = 4718.0;  // logical units of the printed page
    static constexpr double kPrintHeight = 4960.0;

    explicit CMireldaView(QWidget* pParent = nullptr);
    ~CMireldaView() override;

    CMireldaDoc* GetDocument() const;
    void SetSettings(CMireldaSettings* pSettings) { m_pSettings = pSettings; }
    void SetFileDialogs(IFileDialogs* pDialogs) { m_pFileDialogs = pDialogs; }
    // The program's printer (Print Setup), asked for when a print starts; a printer of its
    // own when none is set.
    void SetPrinter(std::function<QPrinter*()> printer) { m_printer = std::move(printer); }

    void OnInitialUpdate() override;

    // 0, or -1 for a band below 0 or above 43 (nothing changes then).
    int SetCursorBand(int band);
    int SetBandRange(int lower, int upper);
    // The full-scale line of graph 1 (channel 1) or graph 2 (any other channel).
    int SetFullScaleMark(int channel, double level);
    // The graphs follow the document's set-up after connecting.
    void ArrangeGraphs();
    QVector<float> GetLiveSpectrum(int channel) const;
    // A live-level block; clears its new-data flag. Returns 0.
    int OnLiveData(LiveLevelData& block);
    // The data set drawn as a line in the graphs; nullptr: none.
    void ShowDataSet(const QMeasCtrlData* pData);

    // Handlers of the controls (v: the control's new value).
    void OnFullScaleChanged(int graph, double v);
    void OnRangeChanged(int graph, double v);
    void OnCursorChanged(double x);
    void OnGraphKey(int key);
    void OnGraphClicked(int graph);
    void OnBandSpin(bool bIncrement);
    void OnEditCopy();
    void OnFilePrint(bool bDirect = false);
    // One printed page: the heading and both graphs, in a page of kPrintWidth by
    // kPrintHeight logical units fitted into rect.
    void PrintPage(QPainter& painter, const QRectF& rect) const;

    // "1.25 kHz", "1.0 kHz", "31.5 Hz": bands 31 and 35 with two decimals, others one.
    static QString FrequencyText(int band);
    static QString DashesText() { return QStringLiteral("  - - - -    "); }

    CLiveGraph* m_Graph1 = nullptr;
    CLiveGraph* m_Graph2 = nullptr;
    QLineEdit* m_FreqEdit = nullptr;
    QLineEdit* m_Level1Edit = nullptr;
    QLineEdit* m_Level2Edit = nullptr;
    QLabel* m_Overload1 = nullptr;
    QLabel* m_Overload2 = nullptr;
    QSpinBox* m_Fullscale1Edit = nullptr;
    QSpinBox* m_Fullscale2Edit = nullptr;
    QSpinBox* m_Range1Edit = nullptr;
    QSpinBox* m_Range2Edit = nullptr;
    int m_nActiveGraph = 1;
    QWidget* m_BandSpin = nullptr;
    QVector<float> m_Live1;
    QVector<float> m_Live2;
    int m_nLowerBand = 17;
    int m_nUpperBand = 37;

    bool IsOverloadOn(int channel) const { return m_bOverload[channel == 2 ? 1 : 0]; }
    QString LevelText(int channel) const;
    QString ScaleText(int graph) const;
    QString RangeText(int graph) const;
    QString DataSetTitle() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int cursorBand() const;
    void setCursorBandSetting(int band);
    void setOverload(int channel, bool on);
    // The level display of a channel: dashes, or the live value at the cursor band.
    void setLevelDashes(int channel, bool dashes);
    void showLevel(int channel);
    void refreshScaleTexts(int graph);
    CLiveGraph* graph(int n) const { return n == 2 ? m_Graph2 : m_Graph1; }
    QSpinBox* fullScaleEdit(int n) const { return n == 2 ? m_Fullscale2Edit : m_Fullscale1Edit; }
    QSpinBox* rangeEdit(int n) const { return n == 2 ? m_Range2Edit : m_Range1Edit; }
    QVector<float>& live(int channel) { return channel == 2 ? m_Live2 : m_Live1; }
    const CMeasSetup* setup() const;

    CMireldaSettings* m_pSettings = nullptr;
    IFileDialogs* m_pFileDialogs = nullptr;
    std::function<QPrinter*()> m_printer;
    QLabel* m_pScaleText[2] = {nullptr, nullptr};
    QLabel* m_pRangeText[2] = {nullptr, nullptr};
    QLabel* m_pDataSetLabel = nullptr;
    bool m_bOverload[2] = {false, false};
    bool m_bDashes[2] = {true, true};
};

} // namespace mirelda
