#pragma once
// One picture of the report (an SVG document held as its bytes). It draws itself into
// any rectangle at the resolution of the device it draws on.
#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <memory>

class QPainter;

class CQelPicture {
public:
    // The picture of the bytes; null when they hold no picture that can be drawn.
    static std::unique_ptr<CQelPicture> FromBytes(const QByteArray& bytes);

    // Draws the picture stretched over target.
    void Play(QPainter* dc, const QRectF& target) const;
    // The picture at a size in device pixels; a null image for an empty size.
    QImage Render(const QSize& size) const;
    const QByteArray& Bytes() const { return m_bytes; }

private:
    explicit CQelPicture(const QByteArray& bytes) : m_bytes(bytes) {}

    QByteArray m_bytes;
    mutable QImage m_cache; // the last rendering, reused while the size stays
};
