#pragma once
// One live graph of the form view: the levels of one channel by band as bars over an x
// axis of band numbers (each band one unit wide) and a y axis in dB, a vertical main
// cursor on the cursor band, a horizontal full-scale cursor, and optionally the spectrum
// of a stored data set as a line. It draws into any painter, so that the same picture
// is shown, printed and copied. Values at or below -100 dB (-999 = none) are not drawn.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>
#include <QWidget>

namespace mirelda {

class CLiveGraph : public QWidget {
    Q_OBJECT
public:
    static constexpr double kNoValueBelow = -100.0;

    explicit CLiveGraph(const QString& name, QWidget* pParent = nullptr);

    // "XAxis" and "YAxis": minimum and maximum together, or the minimum alone.
    void SetXRange(double min, double max);
    void SetYRange(double min, double max);
    void SetYMinimum(double min);
    double XMin() const { return m_dXMin; }
    double XMax() const { return m_dXMax; }
    double YMin() const { return m_dYMin; }
    double YMax() const { return m_dYMax; }

    // "MainCursor" and "FsCursor".
    void SetMainCursor(double x, double y);
    void SetFsCursor(double x, double y);
    double MainCursorX() const { return m_dCursorX; }
    double FsCursorY() const { return m_dFsY; }

    // The graph's data, replacing what it showed: value i is band i.
    void PlotY(const QVector<float>& values);
    const QVector<float>& PlottedY() const { return m_aPlot; }
    // A stored spectrum as a line (value i is band i; below kNoValueBelow: none).
    void SetReference(const QVector<double>& values, const QString& title);
    void ClearReference();
    const QVector<double>& Reference() const { return m_aReference; }
    const QString& ReferenceTitle() const { return m_sReferenceTitle; }

    // bPrint: dark on light, for paper.
    void Draw(QPainter& painter, const QRectF& rect, bool bPrint = false) const;
    // The picture for the clipboard, or for paper.
    QByteArray ToSvg(const QSize& size) const;
    QImage ToImage(const QSize& size, bool bPrint = false) const;

    // The band whose unit holds a widget position (may lie outside the axis).
    double XAt(double px) const;

signals:
    // The main cursor was dragged to x.
    void cursorChanged(double x);
    void keyDown(int key);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF plotArea(const QRectF& rect) const;
    double toX(const QRectF& area, double x) const;
    double toY(const QRectF& area, double y) const;

    double m_dXMin = 17.0;
    double m_dXMax = 38.0;
    double m_dYMin = 40.0;
    double m_dYMax = 120.0;
    double m_dCursorX = 30.5;
    double m_dCursorY = 50.0;
    double m_dFsX = 0.0;
    double m_dFsY = -10.0;
    QVector<float> m_aPlot;
    QVector<double> m_aReference;
    QString m_sReferenceTitle;
};

} // namespace mirelda
