#pragma once
// Loads the picture file of a report graph and hands it out with its natural size in
// screen pixels, which the picture cell of the test reports shows it at. Pictures are
// SVG documents; their size comes from the width and height of the document (in mm,
// cm, in, pt, pc or px), else from its view box in px; a document without either
// takes the size of the screen.
#include <QRect>
#include <QString>

#include <memory>

#include "analysis/tables/pictures/CQelPicture.h"

class CQelMetaFile {
public:
    // The screen's size in millimetres and pixels, which turns lengths into pixels
    // (rounded to the nearest pixel).
    struct ScreenMetrics {
        double widthMM;
        double heightMM;
        int widthPx;
        int heightPx;
    };
    // Files above this size are not read.
    static constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;

    CQelMetaFile();
    virtual ~CQelMetaFile();
    CQelMetaFile(const CQelMetaFile&) = delete;
    CQelMetaFile& operator=(const CQelMetaFile&) = delete;

    // Reads the file at path and returns the new picture, owned by the loader. A file
    // that cannot be read gives null and keeps the previous picture; one that holds no
    // picture gives null and leaves no picture.
    const CQelPicture* Load(const QString& path);
    // The picture of bytes read elsewhere, as Load makes it from a file's bytes.
    const CQelPicture* Convert(const QByteArray& bytes);

    // The metrics of the primary screen at its logical resolution (96 dpi without a screen).
    static ScreenMetrics PrimaryScreen();
    void SetScreenMetrics(const ScreenMetrics& metrics) { m_screen = metrics; }

    // The natural size of a picture document in hundredths of a millimetre; false
    // when the document gives none.
    static bool NaturalSize(const QByteArray& bytes, double* width, double* height);

    // The picture's rectangle in screen pixels from (0, 0): its natural width and height.
    QRect m_rcDisplay;
    QString m_sPath;
    std::unique_ptr<CQelPicture> m_hEmf;

private:
    int ToPixelsX(double hundredthsMM) const;
    int ToPixelsY(double hundredthsMM) const;

    ScreenMetrics m_screen;
};
