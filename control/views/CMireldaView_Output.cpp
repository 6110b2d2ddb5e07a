// The form view's output: the selected data set in the graphs, Copy, printing and the
// context menu.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

#include "control/views/CLiveGraph.h"
#include "control/document/CMireldaDoc.h"
#include "control/views/CMireldaView.h"
#include "control/shell/IFileDialogs.h"
#include "platform/meastool/QMeasCtrlData.h"

namespace mirelda {

namespace {
// Both clipboard formats are asked for at this one size, so the copied picture does not follow the
// size of the pane.
const QSize kPictureSize(800, 400);
} // namespace

// The old lines and title go first, so each early return leaves the graphs without a stale line. A
// data set that is not in levels still shows its title, but no line.
void CMireldaView::ShowDataSet(const QMeasCtrlData* pData)
{
    m_Graph1->ClearReference();
    m_Graph2->ClearReference();
    m_pDataSetLabel->clear();
    if (!pData)
        return;
    m_pDataSetLabel->setText(pData->GetTitle());
    const CMeasSetup setup = pData->GetMeasSetup();
    // Levels in dB only: reverberation times do not belong on a level axis.
    if (!setup.IsLevel())
        return;
    for (int ch = 1; ch <= 2; ++ch) {
        if (!setup.IsChannelActivated(ch))
            continue;
        const QSpectrum spectrum = pData->GetSpecLeq(ch);
        // The reference has kLiveBands entries whatever the spectrum's length: one of 30 bands
        // fills entries 0 to 29 and leaves 30 to 44 at kNoValue, and bands from 45 on are dropped.
        QVector<double> values(kLiveBands, LiveLevelData::kNoValue);
        for (int b = 0; b < spectrum.GetNumOfFreq() && b < kLiveBands; ++b)
            values[b] = spectrum.HasValue(b) ? spectrum.GetSpecLine(b) : LiveLevelData::kNoValue;
        graph(ch)->SetReference(values, spectrum.GetTitle());
    }
}

QString CMireldaView::DataSetTitle() const { return m_pDataSetLabel->text(); }

void CMireldaView::OnEditCopy()
{
    const CLiveGraph* source = m_nActiveGraph == 2 ? m_Graph2 : m_Graph1;
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"), source->ToSvg(kPictureSize));
    mime->setImageData(source->ToImage(kPictureSize));
    // The clipboard takes ownership of the mime data, so it is not deleted here. The receiving
    // program picks the SVG or the image.
    QApplication::clipboard()->setMimeData(mime);
}

void CMireldaView::PrintPage(QPainter& painter, const QRectF& rect) const
{
    // One factor for both directions keeps the proportions. A rect of 9436 by 4960 gives min(2, 1)
    // = 1, and the spare width stays blank on the right.
    const double scale = std::min(rect.width() / kPrintWidth, rect.height() / kPrintHeight);
    painter.save();
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    QFont font = painter.font();
    // A pixel size counts in the scaled logical units, so the heading shrinks and grows with the
    // page; a point size would depend on the device's resolution as well.
    font.setPixelSize(90);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(2340.0 - 1000.0, 180.0 - 100.0, 2000.0, 200.0), Qt::AlignCenter, QStringLiteral("SPL [dB]"));
    const QRectF place1(QPointF(460, 460), QPointF(4258, 2440));
    const QRectF place2(QPointF(460, 2740), QPointF(4258, 4730));
    // Each graph as a picture about as wide as on the screen: fonts and lines keep their
    // proportions whatever the printer's resolution.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The first place is 3798 by 1980 units, so its image is 950 by 495 pixels and is stretched
    // into place by drawImage.
    painter.drawImage(place1, m_Graph1->ToImage((place1.size() / 4).toSize(), true));
    painter.drawImage(place2, m_Graph2->ToImage((place2.size() / 4).toSize(), true));
    painter.restore();
}

void CMireldaView::OnFilePrint(bool bDirect)
{
    QPrinter* shared = m_printer ? m_printer() : nullptr;
    std::unique_ptr<QPrinter> own = shared ? nullptr : std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = shared ? *shared : *own;
    // The shared printer outlives this call and may still be set to PDF by an earlier print, so
    // each print starts from the native format.
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer: one PDF file for this print command.
        if (!m_pFileDialogs)
            return;
        const QString path = m_pFileDialogs->GetSaveFileName(this, QStringLiteral("Print to File"),
                                                             QStringLiteral("PDF files (*.pdf)|*.pdf|"),
                                                             QStringLiteral("Mirelda.pdf"), QStringLiteral("pdf"));
        if (path.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    } else if (!bDirect) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // The painter's origin already lies at the corner of the printable area, while pageRect counts
    // from the paper's edge. Moving the rectangle to 0,0 keeps the margins from being added twice.
    PrintPage(painter, page.translated(-page.topLeft()));
    painter.end();
}

void CMireldaView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("&Copy"), this, [this] { OnEditCopy(); });
    menu.addAction(QStringLiteral("&Print..."), this, [this] { OnFilePrint(false); });
    menu.exec(event->globalPos());
}

} // namespace mirelda
