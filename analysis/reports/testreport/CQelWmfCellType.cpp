#include "analysis/reports/testreport/CQelWmfCellType.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

#include "platform/grid/CUGCell.h"
#include "platform/framework/FileBytes.h"

namespace {
// Largest image drawn for one picture (pixels): printed pictures beyond it are
// stretched from an image of this size.
constexpr qint64 kMaxImagePixels = 8 * 1024 * 1024;

QImage readSvg(const QByteArray& svg, const QSize& size)
{
    QByteArray data = svg;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer, "svg");
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read();
}

// The picture's own size; an invalid size for bytes that hold no picture.
QSize svgSize(const QByteArray& svg)
{
    QByteArray data = svg;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return QSize();
    QImageReader reader(&buffer, "svg");
    if (!reader.canRead())
        return QSize();
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > CQelWmfCellType::kMaxSide
        || size.height() > CQelWmfCellType::kMaxSide)
        return QSize();
    // A small drawing shows whether the whole document can be read.
    if (readSvg(svg, size.boundedTo(QSize(32, 32))).isNull())
        return QSize();
    return size;
}
} // namespace

CQelWmfCellType::CQelWmfCellType() { m_bCanOverLap = false; }

CQelWmfCellType::~CQelWmfCellType() = default;

QString CQelWmfCellType::GetName() const { return QStringLiteral("Quellmark Picture"); }

QString CQelWmfCellType::GetUGID() const { return QStringLiteral("{3C1E7A52-8D4B-4F0E-A7C2-5B9D61E0F143}"); }

void CQelWmfCellType::ClearPicture()
{
    m_svg.clear();
    m_size = QSize();
    m_cache = QImage();
    m_renderer.reset();
}

bool CQelWmfCellType::SetPicture(const QByteArray& svg)
{
    const QSize size = svg.isEmpty() ? QSize() : svgSize(svg);
    if (!size.isValid()) {
        ClearPicture();
        return false;
    }
    m_svg = svg;
    m_size = size;
    m_cache = QImage();
    m_renderer.reset();
    return true;
}

bool CQelWmfCellType::LoadFile()
{
    if (m_sPath.isEmpty())
        return false;
    QFile file(m_sPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data;
    if (FileBytes::ReadAll(file, kMaxFileSize, &data) != FileBytes::Result::ok)
        data.clear();
    file.close();
    SetPicture(data);
    QFile::remove(m_sPath);
    return true;
}

QImage CQelWmfCellType::RenderImage(QSize size) const
{
    if (!HasPicture())
        return QImage();
    if (!size.isValid() || size.isEmpty())
        size = m_size;
    if (qint64(size.width()) * size.height() > kMaxImagePixels)
        return QImage();
    return readSvg(m_svg, size);
}

const QImage& CQelWmfCellType::imageFor(const QSize& target) const
{
    QSize size = target;
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > kMaxImagePixels) {
        const double f = std::sqrt(double(kMaxImagePixels) / double(pixels));
        size = QSize(std::max(1, int(size.width() * f)), std::max(1, int(size.height() * f)));
    }
    if (m_cache.size() != size)
        m_cache = readSvg(m_svg, size);
    return m_cache;
}

void CQelWmfCellType::drawVectors(QPainter* dc, const QRect& target) const
{
    if (!m_renderer)
        m_renderer = std::make_unique<QSvgRenderer>(m_svg);
    if (m_renderer->isValid())
        m_renderer->render(dc, QRectF(target));
}

void CQelWmfCellType::OnDraw(QPainter* dc, QRect* rect, int, long, CUGCell* cell, int selected, int)
{
    if (m_sPath.isEmpty() && !HasPicture())
        return;
    if (!dc || !rect || !cell)
        return;
    dc->fillRect(*rect, selected ? cell->GetHBackColor() : cell->GetBackColor());

    LoadFile();
    if (!HasPicture())
        return;

    QRect target = *rect;
    if (!IsPrinting()) {
        const QSize own(std::max(1, int(std::lround(m_size.width() * m_dScaleFactor))),
                        std::max(1, int(std::lround(m_size.height() * m_dScaleFactor))));
        target = QRect(rect->left(), rect->bottom() + 1 - own.height(), own.width(), own.height());
    }
    if (target.isEmpty())
        return;
    // Printed, the vectors go to the printer: an image at printer resolution would be
    // huge and slow.
    const QImage* image = nullptr;
    if (!IsPrinting()) {
        image = &imageFor(target.size());
        if (image->isNull())
            return;
    }
    dc->save();
    dc->setClipRect(*rect, Qt::IntersectClip);
    if (image) {
        dc->setRenderHint(QPainter::SmoothPixmapTransform, true);
        dc->drawImage(target, *image);
    } else {
        drawVectors(dc, target);
    }
    dc->restore();
}
