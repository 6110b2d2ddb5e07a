#pragma once
// Printing into PDF files under the artifact folder: a destination that prints into the
// test's file and plays the print dialog, a print host with a project file, and readers
// of the PDF (page count, page size, text, pixels) through poppler-utils.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/printing/CPageSetupStore.h"
#include "analysis/reports/printing/CPrintDestination.h"
#include "analysis/reports/printing/IPrintHost.h"
#include "platform/grid/CUGCtrl.h"
#include "tests/common/TestSupport.h"

namespace vt::printtest {

// Prints into m_sPath; the dialog answers with m_bCancel and m_range.
class PdfDestination : public CPrintDestination {
public:
    bool Choose(QPrinter& printer, bool bDialog, int nMaxPage, CPrintRange* pRange, QWidget*) override
    {
        ++m_nChoices;
        if (bDialog) {
            m_aDialogMax.append(nMaxPage);
            if (m_bCancel)
                return false;
            if (pRange)
                *pRange = m_range;
        }
        SetUpPdf(printer, m_sPath);
        printer.setPageSize(QPageSize(m_paper));
        return true;
    }

    QString m_sPath;
    QPageSize::PageSizeId m_paper = QPageSize::A4;
    bool m_bCancel = false;
    CPrintRange m_range;
    int m_nChoices = 0;
    QList<int> m_aDialogMax; // the highest page of every dialog shown
};

// Installs a destination for the object's lifetime and then puts back the one installed
// before. A member of a fixture that starts a program installs it before the program
// starts, which then keeps it, and removes it after the program has gone: a destination
// put back while the program still runs may be the program's own, which it destroys.
class ScopedPrintDestination {
public:
    explicit ScopedPrintDestination(CPrintDestination* destination) : m_previous(SetPrintDestination(destination)) {}
    ~ScopedPrintDestination() { SetPrintDestination(m_previous); }
    ScopedPrintDestination(const ScopedPrintDestination&) = delete;
    ScopedPrintDestination& operator=(const ScopedPrintDestination&) = delete;

private:
    CPrintDestination* m_previous;
};

class FakePrintHost : public IPrintHost {
public:
    QString GetProjectPath() const override { return m_sPath; }
    QString GetProjectTitle() const override { return m_sTitle; }
    bool CanMultiplePrint() const override { return true; }
    void MultiplePrint() override { ++m_nMultiplePrints; }

    int m_nMultiplePrints = 0;
    QString m_sPath = QStringLiteral("/data/lab/Machines.vqa");
    QString m_sTitle = QStringLiteral("Machines.vqa");
};

// The output of a tool of poppler-utils; "" when it failed.
inline QString Poppler(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!vt::test::waitForEnd(p, 60000) || vt::test::exitCodeOf(p) != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPages(const QString& path)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Poppler(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Width and height of a page in points.
inline QSize PdfPageSize(const QString& path, int page)
{
    const QString n = QString::number(page);
    const QString info = Poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, path});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+)").arg(page)).match(info);
    return m.hasMatch() ? QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())) : QSize();
}

inline bool IsLandscape(const QString& path, int page)
{
    const QSize s = PdfPageSize(path, page);
    return s.width() > s.height();
}

inline QString PdfText(const QString& path, int page)
{
    const QString n = QString::number(page);
    const QStringList args{QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-raw"), path, QStringLiteral("-")};
    return Poppler(QStringLiteral("pdftotext"), args);
}

// The box (in points, from the page's top left) of the first word on a page that is
// word; an empty box when there is none.
inline QRectF PdfWordBox(const QString& path, int page, const QString& word)
{
    const QString n = QString::number(page);
    const QString html = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                                               QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                               "yMax=\"([\\d.]+)\">%1</word>")
                                    .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = re.match(html);
    if (!m.hasMatch())
        return QRectF();
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

// Pictures (raster images) in the whole document; -1 when it could not be read.
inline int PdfImageCount(const QString& path)
{
    const QString list = Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (list.isEmpty())
        return -1;
    return int(list.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2; // two heading lines
}

// A page rendered at dpi.
inline QImage PdfImage(const QString& path, int page, int dpi)
{
    const QString prefix = path + QStringLiteral("-p%1-%2dpi").arg(page).arg(dpi);
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Bounding box of the dark pixels inside area.
inline QRect InkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Greedy runs of sizes (mm) that fit into length: the pages across or down.
inline int Runs(const QList<double>& sizes, double length)
{
    int n = 0;
    double used = length + 1;
    for (double size : sizes) {
        if (used + size > length) {
            ++n;
            used = 0;
        }
        used += size;
    }
    return n;
}

// Where a length (mm) from the printable area's left or top edge lies on a page rendered
// at dpi: the PDF's printable area starts kPdfMargin inside the paper.
inline double PaperPixels(double mm, int dpi = 100) { return (CPrintDestination::kPdfMargin + mm) / 25.4 * dpi; }

// Pages that columns startCol..endCol and rows 0..lastRow of grid take on paper (mm)
// with its print margins inside the PDF's printable area, at 0.25 mm per grid pixel.
inline int LayoutPages(const CUGCtrl& grid, int startCol, int endCol, long lastRow, QSizeF paper)
{
    paper -= QSizeF(2 * CPrintDestination::kPdfMargin, 2 * CPrintDestination::kPdfMargin);
    QList<double> widths, heights;
    for (int c = startCol; c <= endCol; ++c)
        if (grid.GetColWidth(c) > 0)
            widths.append(grid.GetColWidth(c) * 0.25);
    for (long r = 0; r <= lastRow; ++r)
        if (grid.GetRowHeight(r) > 0)
            heights.append(grid.GetRowHeight(r) * 0.25);
    const CUGGridModel& m = grid.GetModel();
    return Runs(widths, paper.width() - m.PrintGetOption(UG_PRINT_LEFTMARGIN))
           * Runs(heights, paper.height() - m.PrintGetOption(UG_PRINT_TOPMARGIN));
}

// The test's destination and print host, installed for the object's lifetime; the PDF
// is named after the test.
class PrintSeams {
public:
    PrintSeams()
    {
        m_prevDestination = SetPrintDestination(&m_destination);
        m_prevHost = SetPrintHost(&m_host);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString name = QStringLiteral("%1-%2.pdf")
                                 .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()))
                                 .replace(QLatin1Char('/'), QLatin1Char('-'));
        m_destination.m_sPath = QDir(vt::test::artifactDir()).filePath(name);
        QFile::remove(m_destination.m_sPath);
    }
    ~PrintSeams()
    {
        SetPrintHost(m_prevHost);
        SetPrintDestination(m_prevDestination);
    }
    PrintSeams(const PrintSeams&) = delete;
    PrintSeams& operator=(const PrintSeams&) = delete;

    const QString& pdf() const { return m_destination.m_sPath; }
    // A page set-up record in the settings of the test's application.
    static CPageSetup& record(int nRecord) { return GetAppContext()->GetSettings().PageSetup(nRecord); }

    PdfDestination m_destination;
    FakePrintHost m_host;

private:
    CPrintDestination* m_prevDestination = nullptr;
    IPrintHost* m_prevHost = nullptr;
};

} // namespace vt::printtest
