#pragma once
// One chart: a picture of the size of its rectangle that shows one or more data sets
// as bars or lines on a value axis, with the owner's annotation drawn over it. Every
// setting is a property (ChartProp); ACT_WRITE writes the picture to OutputFile.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVariant>

#include <memory>

#include "platform/chart/CChartMetrics.h"
#include "platform/chart/CChartValueStore.h"
#include "platform/chart/ChartTypes.h"

class CChartCanvas;
class IChartOwner;
class QPainter;

class CChart {
public:
    static constexpr int kMaxSize = 8192;   // pixels of either side
    static constexpr int kMaxPoints = 1024; // NumPoints
    static constexpr int kMaxSets = 64;     // NumSets

    // nullptr for a rectangle without area or with a side beyond kMaxSize.
    static std::unique_ptr<CChart> Create(const QRect& rect, unsigned nStyle, unsigned nId);

    const QRect& Geometry() const { return m_rect; }
    // Ignored for a rectangle that Create would refuse.
    void SetGeometry(const QRect& rect);
    unsigned GetId() const { return m_nId; }
    unsigned GetStyle() const { return m_nStyle; }
    void SetOwner(IChartOwner* pOwner) { m_pOwner = pOwner; }

    QVariant GetProperty(int nKey, const CChartIndex& index) const;
    void SetProperty(int nKey, const CChartIndex& index, const QVariant& value);

    // The properties as drawing reads them.
    int NumPoints() const;
    int NumSets() const;
    int GraphType() const;
    double Data(int nSet, int nPoint) const;
    // Finite and above MissingValue.
    bool IsDrawn(double value) const;
    int ColorIndex(int i) const;
    int LineAttr(int nSet) const;
    // Sets of a bar graph drawn as lines, 0 .. NumSets(); 0 in a line graph.
    int LineSets() const;
    int LineColor(int nSet) const;
    bool LinePatternOn() const;
    bool LineWidthOn() const;
    double BarGap() const;
    CChartMetrics Metrics() const;

    // Draws the picture into target; the owner's annotation runs in between.
    void Render(QPainter& painter, const QRectF& target);
    // The picture as an image, scale times the chart's size.
    QImage RenderImage(double dScale = 1.0);
    QByteArray RenderSvg();
    // Writes the picture to sPath (".png" PNG, else SVG) through FileWrite; false
    // with the reason in *pError.
    bool Write(const QString& sPath, QString* pError);

    // The drawing calls of the annotation; nullptr outside OnDrawAnnotation.
    CChartCanvas* Canvas() const { return m_pCanvas; }
    // Why the last ACT_WRITE failed; empty after a success.
    const QString& OutputError() const { return m_sOutputError; }

private:
    CChart(const QRect& rect, unsigned nStyle, unsigned nId);
    void runAction(int nAction);
    void drawTitle(QPainter& painter) const;

    QRect m_rect;
    unsigned m_nStyle;
    unsigned m_nId;
    IChartOwner* m_pOwner = nullptr;
    CChartValueStore m_values;
    CChartCanvas* m_pCanvas = nullptr;
    QString m_sOutputError;
};
