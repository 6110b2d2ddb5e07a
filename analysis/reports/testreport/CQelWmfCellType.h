#pragma once
// Cell type that draws a picture (SVG) into a cell: the graph of the test reports. The
// picture comes from a file at the cell type's path, which the next paint loads through
// the picture loader (CQelMetaFile) and deletes, or is handed over directly; the cell
// type keeps the picture loaded last and draws it at every paint. On screen the picture
// keeps the size the loader gives it, in the cell's bottom-left corner; printed, it fills
// the cell, drawn as vectors. The cell's text is never drawn.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

#include "analysis/tables/pictures/CQelMetaFile.h"
#include "platform/grid/CUGCellType.h"

class QSvgRenderer;

class CQelWmfCellType : public CUGCellType {
public:
    CQelWmfCellType();
    ~CQelWmfCellType() override;

    QString GetName() const override;
    QString GetUGID() const override;
    void OnDraw(QPainter* dc, QRect* rect, int col, long row, CUGCell* cell, int selected, int current) override;

    // Full path of the picture file; empty: no file is looked for.
    void SetPath(const QString& sPath) { m_sPath = sPath; }
    const QString& GetPath() const { return m_sPath; }

    // Loads the file at the path, if there is one, and deletes it. The loader decides
    // which picture is held: a new one, none for a file that holds no picture, the old
    // one for a file it cannot read. False when no file was there.
    bool LoadFile();
    // Keeps the picture given (as the loader converts it); false, and no picture, when
    // the bytes hold none.
    bool SetPicture(const QByteArray& svg);
    void ClearPicture();

    bool HasPicture() const { return m_MetaFile.m_hEmf != nullptr; }
    QByteArray GetPicture() const;
    // The picture's own size in pixels, as the loader measured it.
    QSize GetPictureSize() const { return m_MetaFile.m_rcDisplay.size(); }
    // The picture drawn into an image of that size (its own size when empty),
    // transparent around it; a null image without picture.
    QImage RenderImage(QSize size = QSize()) const;
    CQelMetaFile& GetMetaFile() { return m_MetaFile; }

private:
    // The picture drawn straight onto the painter over target.
    void drawVectors(QPainter* dc, const QRect& target) const;

    CQelMetaFile m_MetaFile;
    QString m_sPath;
    mutable std::unique_ptr<QSvgRenderer> m_renderer; // of the picture held, made at the first print
};
