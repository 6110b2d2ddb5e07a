#include "analysis/tables/pictures/CQelPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace {
// Renderings larger than this are drawn at this size and stretched.
constexpr int kMaxSide = 8000;
} // namespace

std::unique_ptr<CQelPicture> CQelPicture::FromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    std::unique_ptr<CQelPicture> picture(new CQelPicture(bytes));
    if (picture->Render(QSize(16, 16)).isNull())
        return nullptr;
    return picture;
}

QImage CQelPicture::Render(const QSize& size) const
{
    if (size.isEmpty())
        return QImage();
    const QSize bounded = size.boundedTo(QSize(kMaxSide, kMaxSide));
    if (!m_cache.isNull() && m_cache.size() == bounded)
        return m_cache;
    QByteArray data = m_bytes; // the reader takes a device it may read from
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(bounded);
    QImage image = reader.read();
    if (image.isNull())
        return QImage();
    m_cache = image;
    return image;
}

void CQelPicture::Play(QPainter* dc, const QRectF& target) const
{
    if (!dc || target.isEmpty())
        return;
    // Render at the device's resolution for the rectangle, so that prints stay sharp.
    const QRectF device = dc->transform().mapRect(target);
    const qreal ratio = dc->device() ? dc->device()->devicePixelRatioF() : 1.0;
    const QSize size(std::max(1, int(std::lround(device.width() * ratio))),
                     std::max(1, int(std::lround(device.height() * ratio))));
    const QImage image = Render(size);
    if (!image.isNull())
        dc->drawImage(target, image);
}
