/*
 * Holds one SVG picture and paints it into a grid cell. LoadFile, which every paint with something
 * to show calls, and SetPicture fill m_MetaFile; OnDraw then draws an image on screen or the
 * vectors in print. The renderer for printing is built from the picture's bytes, so the methods
 * that change the picture drop it.
 */
#include "analysis/reports/testreport/CQelWmfCellType.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

#include "platform/grid/CUGCell.h"

namespace {
// Largest image drawn for one picture on screen (pixels): larger targets are stretched
// from an image of this size.
constexpr qint64 kMaxImagePixels = 8 * 1024 * 1024;
} // namespace

CQelWmfCellType::CQelWmfCellType() { m_bCanOverLap = false; }

CQelWmfCellType::~CQelWmfCellType() = default;

QString CQelWmfCellType::GetName() const { return QStringLiteral("Quellmark Picture"); }

QString CQelWmfCellType::GetUGID() const { return QStringLiteral("{3C1E7A52-8D4B-4F0E-A7C2-5B9D61E0F143}"); }

// The path stays, so a file found there at the next paint is loaded again.
void CQelWmfCellType::ClearPicture()
{
    m_MetaFile.m_hEmf.reset();
    m_MetaFile.m_rcDisplay = QRect();
    m_renderer.reset();
}

bool CQelWmfCellType::SetPicture(const QByteArray& svg)
{
    m_renderer.reset();
    return m_MetaFile.Convert(svg) != nullptr;
}

bool CQelWmfCellType::LoadFile()
{
    if (m_sPath.isEmpty())
        return false;
    {
        // The block closes the file before the loader reads it and before it is removed; Windows
        // does not delete a file that is still open this way.
        QFile file(m_sPath);
        if (!file.open(QIODevice::ReadOnly))
            return false;
    }
    m_renderer.reset();
    m_MetaFile.Load(m_sPath);
    QFile::remove(m_sPath);
    // True says that a file was there, not that it held a picture; HasPicture tells that.
    return true;
}

QByteArray CQelWmfCellType::GetPicture() const
{
    return m_MetaFile.m_hEmf ? m_MetaFile.m_hEmf->Bytes() : QByteArray();
}

QImage CQelWmfCellType::RenderImage(QSize size) const
{
    if (!HasPicture())
        return QImage();
    if (!size.isValid() || size.isEmpty())
        size = GetPictureSize();
    // Too large a request gives a null image, not a smaller one: 4096 x 2048 is exactly the limit
    // and passes, 4096 x 2049 does not. The 64-bit product keeps large sizes from overflowing.
    if (size.isEmpty() || qint64(size.width()) * size.height() > kMaxImagePixels)
        return QImage();
    return m_MetaFile.m_hEmf->Render(size);
}

void CQelWmfCellType::drawVectors(QPainter* dc, const QRect& target) const
{
    // The caller must have checked HasPicture, since m_hEmf is used unchecked. The SVG is parsed
    // once and kept for later prints.
    if (!m_renderer)
        m_renderer = std::make_unique<QSvgRenderer>(m_MetaFile.m_hEmf->Bytes());
    if (m_renderer->isValid())
        m_renderer->render(dc, QRectF(target));
}

void CQelWmfCellType::OnDraw(QPainter* dc, QRect* rect, int, long, CUGCell* cell, int selected, int)
{
    // With neither path nor picture the cell is left entirely unpainted, its background included.
    if (m_sPath.isEmpty() && !HasPicture())
        return;
    if (!dc || !rect || !cell)
        return;
    dc->fillRect(*rect, selected ? cell->GetHBackColor() : cell->GetBackColor());

    // The result is ignored on purpose of the flow: without a new file the picture held so far is
    // drawn again.
    LoadFile();
    if (!HasPicture())
        return;

    QRect target = *rect;
    if (!IsPrinting()) {
        const QSize size = GetPictureSize();
        const QSize own(std::max(1, int(std::lround(size.width() * m_dScaleFactor))),
                        std::max(1, int(std::lround(size.height() * m_dScaleFactor))));
        // QRect::bottom() is the last row inside, hence the + 1: a cell with top 100 and height 50
        // has bottom 149, and a picture 30 high starts at 120. A taller picture starts above the
        // cell and is clipped.
        target = QRect(rect->left(), rect->bottom() + 1 - own.height(), own.width(), own.height());
    }
    if (target.isEmpty())
        return;
    // Printed, the vectors go to the printer: an image at printer resolution would be
    // huge and slow.
    QImage image;
    if (!IsPrinting()) {
        QSize size = target.size();
        const qint64 pixels = qint64(size.width()) * size.height();
        if (pixels > kMaxImagePixels) {
            // The pixel count grows with the square of the side, hence the root: 8192 x 4096 is
            // four times the limit, so f is 0.5 and the image becomes 4096 x 2048.
            const double f = std::sqrt(double(kMaxImagePixels) / double(pixels));
            size = QSize(std::max(1, int(size.width() * f)), std::max(1, int(size.height() * f)));
        }
        image = m_MetaFile.m_hEmf->Render(size);
        if (image.isNull())
            return;
    }
    dc->save();
    dc->setClipRect(*rect, Qt::IntersectClip);
    // A null image means printing here, since a failed screen image has returned above.
    if (!image.isNull()) {
        dc->setRenderHint(QPainter::SmoothPixmapTransform, true);
        dc->drawImage(target, image);
    } else {
        drawVectors(dc, target);
    }
    dc->restore();
}
