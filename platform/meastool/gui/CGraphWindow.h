#pragma once
// A graph window of the measurement library: the curves of a CGraphContent drawn by the
// chart over the band axis, with the value axis, the band labels and a legend of the
// titles. One bar series for a single spectrum, lines for several. Not modal; it
// deletes itself when the user closes it.
#include <QString>
#include <QWidget>

#include <memory>

#include "platform/chart/IChartOwner.h"
#include "platform/meastool/gui/CGraphContent.h"

class CChart;

class CGraphWindow : public QWidget, public IChartOwner {
    Q_OBJECT
public:
    CGraphWindow(const QString& sTitle, const CGraphContent& content, QWidget* pParent = nullptr);
    ~CGraphWindow() override;

    const CGraphContent& Content() const { return m_content; }
    // The chart as it was last set up for the window's size.
    const CChart* Chart() const { return m_pChart.get(); }
    // The graph as the window shows it, at its present size.
    QImage RenderImage();

    void OnDrawAnnotation(CChart& chart) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes or resizes the chart and gives it the content; false when the size is empty.
    bool setupChart(const QSize& size);
    void drawLegend(CChart& chart);

    CGraphContent m_content;
    std::unique_ptr<CChart> m_pChart;
};
