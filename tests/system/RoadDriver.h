#pragma once
// Drives a program the way its user does: menu items found by their texts and chosen
// from the opened menu, and the windows that open on the way (wizards, running
// dialogs, accept windows, file dialogs, message boxes) answered by their widgets as
// they appear. A window nobody expected (a message box among them) is noted with its
// text and closed, as a user reads and dismisses it (a question with Yes). A button
// whose click may open another window is clicked after its handler returned.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace road {

inline QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text.truncate(tab);
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text.trimmed();
}

// The menu item "Menu > Item" of the window's menu bar, with the states it shows once
// its menu was opened; nullptr when there is none.
inline QAction* menuItem(QMainWindow& window, const QString& menu, const QString& item)
{
    for (QAction* top : window.menuBar()->actions()) {
        if (!top->menu() || plain(top->text()) != menu)
            continue;
        emit top->menu()->aboutToShow();
        for (QAction* a : top->menu()->actions())
            if (plain(a->text()) == item)
                return a;
    }
    return nullptr;
}

// Chooses the menu item; false when it is missing or disabled. The windows it opens are
// answered by the watch while it runs.
inline bool choose(QMainWindow& window, const QString& menu, const QString& item)
{
    QAction* a = menuItem(window, menu, item);
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    QApplication::processEvents();
    return true;
}

template <typename T>
T* child(QWidget* w, const char* name)
{
    return w ? w->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Picks the entry of a value (its item data) or of a text in a combo box.
inline bool pick(QWidget* w, const char* name, const QVariant& value)
{
    auto* box = child<QComboBox>(w, name);
    if (!box)
        return false;
    int index = box->findData(value);
    if (index < 0)
        index = box->findText(value.toString());
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

// Clicks the button once the handler returned (the click may open another window).
inline void clickLater(QAbstractButton* button)
{
    if (button)
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

inline bool press(QWidget* w, const char* name)
{
    auto* button = child<QAbstractButton>(w, name);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

// Answers the modal windows as they appear. Each expected window is taken by the first
// handler that says it took it; handlers marked once go after their window.
class ModalWatch : public QObject {
public:
    using Handler = std::function<bool(QWidget*)>;

    ModalWatch()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalWatch::look);
        m_timer.start();
    }
    void Once(Handler h) { m_handlers.append({std::move(h), true}); }
    void Always(Handler h) { m_handlers.append({std::move(h), false}); }
    void Clear() { m_handlers.clear(); }
    // The texts of the windows nobody expected.
    QStringList Unexpected() const { return m_unexpected; }

private:
    struct Entry {
        Handler handler;
        bool once;
    };

    void look()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (m_busy || !w || !w->isVisible() || m_seen.contains(w))
            return;
        m_busy = true;
        bool taken = false;
        for (int i = 0; i < m_handlers.size() && !taken; ++i) {
            const Entry entry = m_handlers[i];
            if (entry.handler(w)) {
                taken = true;
                if (entry.once)
                    m_handlers.removeAt(i);
            }
        }
        if (!taken)
            dismiss(w);
        // A window that stays open (a page refused its values) is not answered twice.
        if (QApplication::activeModalWidget() == w && w->isVisible())
            m_seen.append(w);
        m_busy = false;
    }

    void dismiss(QWidget* w)
    {
        QString text = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            text += QStringLiteral(": ") + box->text();
        else if (auto* label = w->findChild<QLabel*>())
            text += QStringLiteral(": ") + label->text();
        m_unexpected.append(text);
        // A question gets Yes, so that the road goes on and shows what follows.
        auto* box = qobject_cast<QMessageBox*>(w);
        QAbstractButton* yes = box ? box->button(QMessageBox::Yes) : nullptr;
        QAbstractButton* ok = box ? box->button(QMessageBox::Ok) : nullptr;
        if (yes || ok)
            (yes ? yes : ok)->click();
        else if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }

    QTimer m_timer;
    QList<Entry> m_handlers;
    QList<QPointer<QWidget>> m_seen;
    QStringList m_unexpected;
    bool m_busy = false;
};

// A file dialog answered with a path.
inline ModalWatch::Handler fileDialog(const QString& path)
{
    return [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return false;
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    };
}

// Ends the process with a message when the road takes longer than it may: a window that
// nobody answers fails the run instead of hanging it.
class Deadline {
public:
    Deadline(int seconds, const char* what)
    {
        m_thread = std::thread([this, seconds, what] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            while (!m_done && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!m_done) {
                std::fprintf(stderr, "%s: still running after %d s\n", what, seconds);
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~Deadline()
    {
        m_done = true;
        m_thread.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// Runs the event loop until the condition holds; false after timeoutMs.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace road
