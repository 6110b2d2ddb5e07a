#pragma once
// Watches for the modal window a command opens, for as long as the watch lives
// and at most timeoutMs: the first one shown goes to look, and is cancelled
// afterwards when look left it open. A window that stays open past the bound is
// cancelled too, so that a command never waits forever on a window nobody
// answers. The watch leaves no timer behind: one that saw no window does not
// take the next command's.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace testsupport {

class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget*)> look, int timeoutMs = 10000)
        : m_look(std::move(look)), m_timeoutMs(timeoutMs)
    {
        m_clock.start();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // True once look had a window.
    bool Seen() const { return m_bSeen; }
    // True when a window was open at the bound and had to be cancelled: the one
    // look had, or one that came after it.
    bool TimedOut() const { return m_bTimedOut; }

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        const bool open = w && w->isVisible();
        if (m_clock.elapsed() > m_timeoutMs) {
            m_timer.stop();
            if (open) {
                m_bTimedOut = true;
                cancel(w);
            }
            return;
        }
        if (!open || m_bSeen || m_bBusy)
            return;
        m_bBusy = true;
        m_bSeen = true;
        const QPointer<QWidget> shown(w);
        m_look(w);
        if (shown && shown->isVisible())
            cancel(shown);
        m_bBusy = false;
    }
    static void cancel(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    std::function<void(QWidget*)> m_look;
    int m_timeoutMs;
    QElapsedTimer m_clock;
    QTimer m_timer;
    bool m_bSeen = false;
    bool m_bTimedOut = false;
    bool m_bBusy = false;
};

} // namespace testsupport
