#pragma once
// Drives a program the way its user does: menu items found by their texts and chosen
// from the opened menu, and the windows that open on the way (wizards, running
// dialogs, accept windows, file dialogs, message boxes) answered by their widgets as
// they appear. A window nobody expected (a message box among them) is noted with its
// text and closed, as a user reads and dismisses it (a question with Yes). A button
// whose click may open another window is clicked after its handler returned. Each step
// and each window is noted as it comes; a road that overruns its deadline prints the
// notes, so that a hang shows where it stood.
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
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/FileDialogDriver.h"
#include "tests/common/WaitUntil.h"

namespace road {

// The road's steps and windows as they came, in the order they came; any thread may read
// them, so that a deadline still prints them when the GUI thread is blocked.
class Notes {
public:
    static void Add(const QString& text)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        std::vector<std::string>& all = notes();
        all.push_back(text.toStdString());
        // The last steps are the ones that tell where it stood.
        if (all.size() > 400)
            all.erase(all.begin(), all.begin() + 100);
    }
    static std::string All()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        std::string text;
        for (const std::string& note : notes())
            text += "  " + note + "\n";
        return text;
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& notes()
    {
        static std::vector<std::string> n;
        return n;
    }
};

// A window's title and its text.
inline QString titleAndText(QWidget* w)
{
    QString text = w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w))
        text += QStringLiteral(": ") + box->text();
    else if (auto* label = w->findChild<QLabel*>())
        text += QStringLiteral(": ") + label->text();
    return text;
}

// The window as a note says it: its class, name, title and text.
inline QString describe(QWidget* w)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QLatin1Char(' ') + w->objectName();
    return text + QStringLiteral(" | ") + titleAndText(w);
}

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
    if (!a || !a->isEnabled()) {
        Notes::Add(menu + QStringLiteral(" > ") + item + QStringLiteral(" is not offered"));
        return false;
    }
    Notes::Add(menu + QStringLiteral(" > ") + item);
    a->trigger();
    Notes::Add(menu + QStringLiteral(" > ") + item + QStringLiteral(" returned"));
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
        const QString window = describe(w);
        Notes::Add(QStringLiteral("window ") + window);
        bool taken = false;
        for (int i = 0; i < m_handlers.size() && !taken; ++i) {
            const Entry entry = m_handlers[i];
            if (entry.handler(w)) {
                taken = true;
                if (entry.once)
                    m_handlers.removeAt(i);
            }
        }
        if (!taken) {
            Notes::Add(QStringLiteral("  nobody expected it: dismissed"));
            dismiss(w);
        }
        // A window that stays open (a page refused its values) is not answered twice.
        if (QApplication::activeModalWidget() == w && w->isVisible()) {
            Notes::Add(QStringLiteral("  still open after its handler: ") + window);
            m_seen.append(w);
        }
        m_busy = false;
    }

    void dismiss(QWidget* w)
    {
        m_unexpected.append(titleAndText(w));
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

// A file dialog answered with a path typed into its file name field, once its handler
// returned (a save may ask whether to replace the file). A dialog that refuses the path
// is noted and cancelled, so that the road goes on and fails on what it lacks.
inline ModalWatch::Handler fileDialog(const QString& path)
{
    return [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return false;
        const QPointer<QFileDialog> guarded(dialog);
        QMetaObject::invokeMethod(
            dialog,
            [guarded, path] {
                if (!guarded)
                    return;
                const bool typed = vt::test::typeFileName(*guarded, path);
                Notes::Add(QStringLiteral("  typed into the file dialog: ") + path);
                if (guarded && guarded->isVisible()) {
                    auto* edit = guarded->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    Notes::Add(QStringLiteral("  the file dialog refused it (%1), its field holds \"%2\": cancelled")
                                   .arg(typed ? QStringLiteral("Open or Save pressed") : QStringLiteral("no button to press"),
                                        edit ? edit->text() : QString()));
                    guarded->reject();
                }
            },
            Qt::QueuedConnection);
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
            std::unique_lock lock(m_mutex);
            if (!m_ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) {
                std::fprintf(stderr, "%s: still running after %d s; where it stood:\n%s", what, seconds,
                             Notes::All().c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~Deadline()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_thread.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

// Runs the event loop until the condition holds; false after timeoutMs.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return vt::test::waitUntil(condition, timeoutMs);
}

} // namespace road
