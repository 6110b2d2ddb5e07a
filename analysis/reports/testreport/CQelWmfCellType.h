#pragma once
// Cell type that draws a picture (SVG) into a cell: the graph of the test reports. The
// picture comes from a file at the cell type's path, which the next paint reads and
// deletes, or is handed over directly; the cell type keeps the picture it read last
// and draws it at every paint. On screen the picture keeps its own size in the cell's
// bottom-left corner; printed, it fills the cell, drawn as vectors. The cell's text is
// never drawn.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

#include "platform/grid/CUGCellType.h"

class QSvgRenderer;

class CQelWmfCellType : public CUGCellType {
public:
    // Larger picture files are not read.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
    // Largest side of a picture's own size, in pixels.
    static constexpr int kMaxSide = 10000;

    CQelWmfCellType();
    ~CQelWmfCellType() override;

    QString GetName() const override;
    QString GetUGID() const override;
    void OnDraw(QPainter* dc, QRect* rect, int col, long row, CUGCell* cell, int selected, int current) override;

    // Full path of the picture file; empty: no file is looked for.
    void SetPath(const QString& sPath) { m_sPath = sPath; }
    const QString& GetPath() const { return m_sPath; }

    // Reads the file at the path, if there is one, and deletes it. A readable picture
    // replaces the kept one; a file that holds no readable picture clears it, so an
    // outdated picture is never shown for a new one. False when no file was there.
    bool LoadFile();
    // Keeps the picture given; false (and no picture) when it is empty or unreadable.
    bool SetPicture(const QByteArray& svg);
    void ClearPicture();

    bool HasPicture() const { return !m_svg.isEmpty(); }
    const QByteArray& GetPicture() const { return m_svg; }
    // The picture's own size in pixels.
    QSize GetPictureSize() const { return m_size; }
    // The picture drawn into an image of that size (its own size when empty),
    // transparent around it; a null image without picture.
    QImage RenderImage(QSize size = QSize()) const;

private:
    // The picture at target's size for the screen, cached for repeated paints; very
    // large sizes are drawn from a smaller image.
    const QImage& imageFor(const QSize& target) const;
    // The picture drawn straight onto the painter over target.
    void drawVectors(QPainter* dc, const QRect& target) const;

    QString m_sPath;
    QByteArray m_svg;
    QSize m_size;
    mutable QImage m_cache;
    mutable std::unique_ptr<QSvgRenderer> m_renderer;
};
