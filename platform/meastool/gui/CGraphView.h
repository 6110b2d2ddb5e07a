#pragma once
// The measurement library's spectrum graph: the curves of a CGraphContent drawn by the
// chart over the band axis, with the value axis, the band labels, a legend of the
// titles and the cursor band. A widget of its own for a graph window or for a place
// in another window.
#include <QString>
#include <QWidget>

#include <memory>

#include "platform/chart/IChartOwner.h"
#include "platform/meastool/gui/CGraphContent.h"

class CChart;

class CGraphView : public QWidget, public IChartOwner {
    Q_OBJECT
public:
    explicit CGraphView(const CGraphContent& content, QWidget* pParent = nullptr, Qt::WindowFlags flags = {});
    ~CGraphView() override;

    const CGraphContent& Content() const { return m_content; }
    void SetContent(const CGraphContent& content);
    // The chart as it was last set up for the window's size.
    const CChart* Chart() const { return m_pChart.get(); }
    // The graph as the window shows it, at its present size.
    QImage RenderImage();

    void OnDrawAnnotation(CChart& chart) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override { return {460, 260}; }

private:
    // Makes or resizes the chart and gives it the content; false when the size is empty.
    bool setupChart(const QSize& size);
    void drawLegend(CChart& chart);
    int barSets() const;

    CGraphContent m_content;
    std::unique_ptr<CChart> m_pChart;
};
