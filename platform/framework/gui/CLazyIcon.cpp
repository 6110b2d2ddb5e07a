#include "platform/framework/gui/CLazyIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

class CLazyIconEngine : public QIconEngine {
public:
    CLazyIconEngine(std::function<QIcon()> small, std::function<QIcon()> whole)
        : m_makeSmall(std::move(small)), m_makeWhole(std::move(whole))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal dpr = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        iconFor(rect.size() * dpr).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    // Sizes in device pixels, as the pixmap engine takes them: a picture of the pixel
    // ratio 1 asked of the chosen icon is its engine's own picture.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return iconFor(size).pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QIcon& icon = iconFor(size);
        // The icon's own answer takes the application's pixel ratio into the size.
        if (!(qApp->devicePixelRatio() > 1.0))
            return icon.actualSize(size, mode, state);
        return icon.pixmap(size, 1.0, mode, state).size();
    }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        whole().addPixmap(pixmap, mode, state);
        m_bWholeOnly = true;
    }

    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        whole().addFile(fileName, size, mode, state);
        m_bWholeOnly = true;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return whole().availableSizes(mode, state);
    }

    QString iconName() override { return whole().name(); }
    bool isNull() override { return m_bWholeOnly ? whole().isNull() : small().isNull(); }
    QIconEngine* clone() const override { return new CLazyIconEngine(*this); }

private:
    CLazyIconEngine(const CLazyIconEngine&) = default;

    QIcon& small()
    {
        if (!m_bSmall) {
            m_small = m_makeSmall();
            m_bSmall = true;
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                for (QIcon::State state : {QIcon::Off, QIcon::On})
                    for (const QSize& s : m_small.availableSizes(mode, state))
                        m_nSmallArea = std::max(m_nSmallArea, qint64(s.width()) * s.height());
        }
        return m_small;
    }

    QIcon& whole()
    {
        if (!m_bWhole) {
            m_whole = m_makeWhole();
            m_bWhole = true;
        }
        return m_whole;
    }

    // The small icon picks the same picture as the whole one for every size up to its
    // largest picture.
    QIcon& iconFor(const QSize& pixels)
    {
        if (!m_bWholeOnly) {
            QIcon& icon = small();
            if (qint64(pixels.width()) * pixels.height() <= m_nSmallArea)
                return icon;
        }
        return whole();
    }

    std::function<QIcon()> m_makeSmall;
    std::function<QIcon()> m_makeWhole;
    QIcon m_small;
    QIcon m_whole;
    qint64 m_nSmallArea = 0;
    bool m_bSmall = false;
    bool m_bWhole = false;
    bool m_bWholeOnly = false; // pictures were added to the whole icon
};

} // namespace

namespace CLazyIcon {

QIcon Make(std::function<QIcon()> small, std::function<QIcon()> whole)
{
    return QIcon(new CLazyIconEngine(std::move(small), std::move(whole)));
}

QIcon Standard(QStyle::StandardPixmap sp, QStyle* style)
{
    if (!style)
        style = QApplication::style();
    // The icons of the Fusion style whose smallest picture is the style's standard pixmap,
    // of one state only: the others (and those of other styles and of a desktop's icon
    // theme, which loads its pictures when asked) are the style's icon as it stands.
    static const QSet<int> kSmallFirst = {
        QStyle::SP_TitleBarNormalButton, QStyle::SP_MessageBoxQuestion, QStyle::SP_DesktopIcon,
        QStyle::SP_TrashIcon, QStyle::SP_ComputerIcon, QStyle::SP_DriveHDIcon, QStyle::SP_DriveNetIcon,
        QStyle::SP_DirOpenIcon, QStyle::SP_DirClosedIcon, QStyle::SP_FileIcon, QStyle::SP_FileDialogStart,
        QStyle::SP_FileDialogToParent, QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogContentsView, QStyle::SP_DialogCancelButton,
        QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_ArrowUp, QStyle::SP_ArrowDown,
        QStyle::SP_MediaVolume, QStyle::SP_MediaVolumeMuted};
    const QString theme = QIcon::themeName();
    if (!kSmallFirst.contains(sp) || style->name() != QLatin1String("fusion")
        || (!theme.isEmpty() && theme != QLatin1String("hicolor")))
        return style->standardIcon(sp);
    const QPointer<QStyle> made(style);
    auto styleNow = [made] { return made ? made.data() : QApplication::style(); };
    return Make([styleNow, sp] { return QIcon(styleNow()->standardPixmap(sp)); },
                [styleNow, sp] { return styleNow()->standardIcon(sp); });
}

} // namespace CLazyIcon
