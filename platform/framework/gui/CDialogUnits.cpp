/*
 * Turns dialog units into pixels by the font's metrics and keeps windows within their screen.
 * SetSize takes the largest of the wanted size, the layout's need and the caption's width, then
 * hands it to Resize, which has the last word. Resize and FitOnScreen both measure the frame and
 * pick the screen through the same helpers, and nothing is kept between calls.
 */
#include "platform/framework/gui/CDialogUnits.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
const QString& alphabet()
{
    static const QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return text;
}

// A window across two screens counts for the one under its centre. The result can be null, so
// callers test it.
QScreen* screenOf(const QWidget& window, const QRect& frame)
{
    if (QScreen* s = QGuiApplication::screenAt(frame.center()))
        return s;
    if (QScreen* s = window.screen())
        return s;
    return QGuiApplication::primaryScreen();
}

// The frame around the client area; before a window manager framed the window, a
// title bar and thin borders of the usual size.
QMargins frameMargins(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    // Zero margins on a visible window are real, as it has no frame; on a hidden one they only
    // mean that no frame exists yet.
    if (!margins.isNull() || window.testAttribute(Qt::WA_WState_Visible))
        return margins;
    const int title = QFontMetrics(window.font()).height() + 12;
    return QMargins(4, title, 4, 4);
}
} // namespace

QSize CDialogUnits::BaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(alphabet());
    // Dividing the width of 52 letters by 26 gives twice the average, which the rest rounds: 390
    // gives 15, then 8 for 7.5.
    return QSize((width / 26 + 1) / 2, metrics.height());
}

QSize CDialogUnits::ToPixels(const QFont& font, int cx, int cy)
{
    const QSize base = BaseUnits(font);
    // Half the divisor is added to round to nearest: 50 units at base width 7 are 352 / 4 = 88.
    return QSize((cx * base.width() + 2) / 4, (cy * base.height() + 4) / 8);
}

int CDialogUnits::CaptionWidth(const QWidget& window, const QString& sCaption)
{
    // Title bars draw their text in bold, beside the icon and three buttons, each about
    // as wide as the bar is high; window managers draw them whatever the window asks.
    QFont font = window.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const QString caption = sCaption.isEmpty() ? window.windowTitle() : sCaption;
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) + 4 * button + 24;
}

void CDialogUnits::SetSize(QWidget& window, int cx, int cy, const QString& sCaption)
{
    QSize size = ToPixels(window.font(), cx, cy).expandedTo(window.minimumSizeHint());
    size.setWidth(std::max(size.width(), CaptionWidth(window, sCaption)));
    Resize(window, size);
}

void CDialogUnits::Resize(QWidget& window, QSize size)
{
    const QMargins frame = frameMargins(window);
    if (const QScreen* screen = screenOf(window, window.frameGeometry())) {
        const QSize room = screen->availableGeometry().size()
                           - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        size = size.boundedTo(room);
    }
    window.resize(size);
}

void CDialogUnits::FitOnScreen(QWidget& window)
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QMargins frame = frameMargins(window);
    const QRect client = window.geometry();
    const QRect outer = client.marginsAdded(frame);
    const QScreen* screen = screenOf(window, outer);
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    QSize clientSize = client.size().boundedTo(
        avail.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    // The window's set minimum wins over the screen, as resize would not go below it; the position
    // is then worked out from the size it really gets.
    clientSize = clientSize.expandedTo(window.minimumSize());
    if (clientSize != client.size())
        window.resize(clientSize);
    const QSize outerSize = clientSize + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The inner max keeps clamp's upper bound from falling under its lower one, so a window too
    // wide starts at the left edge. On a screen from 0 to 1919, a frame 800 wide at 1500 moves to
    // 1120.
    const int x = std::clamp(outer.left(), avail.left(), std::max(avail.left(), avail.right() + 1 - outerSize.width()));
    const int y = std::clamp(outer.top(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - outerSize.height()));
    if (x != outer.left() || y != outer.top())
        window.move(x, y);
}
