#pragma once
// A plain band graph of up to two spectra: the first as bars, the second as a line,
// over bands first..last, the y axis from full scale - range to full scale, and a
// vertical cursor at one band. Values below -499.5 are left out.
#include <QVector>
#include <QWidget>

class CSpectrumGraphWidget : public QWidget {
    Q_OBJECT
public:
    explicit CSpectrumGraphWidget(QWidget* pParent = nullptr);

    // values[b - first] for the bands first..last.
    void SetData(int first, int last, const QVector<double>& bars, const QVector<double>& line);
    void SetScale(double fullScale, double range);
    void SetCursor(int band);
    void SetUnit(const QString& unit) { m_sUnit = unit; update(); }
    int Cursor() const { return m_nCursor; }
    double FullScale() const { return m_dFullScale; }
    double Range() const { return m_dRange; }

    QSize sizeHint() const override { return {460, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nFirst = 13;
    int m_nLast = 40;
    QVector<double> m_bars;
    QVector<double> m_line;
    double m_dFullScale = 120.0;
    double m_dRange = 80.0;
    int m_nCursor = 30;
    QString m_sUnit = QStringLiteral("dB");
};
