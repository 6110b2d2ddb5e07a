#pragma once
// Drives the next modal dialog: once it is shown, the action runs on it (as a user
// would act on the open window).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace mt {

inline void onModal(std::function<void(QWidget*)> action, int triesLeft = 400)
{
    QTimer::singleShot(5, [action = std::move(action), triesLeft]() mutable {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            action(w);
            return;
        }
        if (triesLeft > 0)
            onModal(std::move(action), triesLeft - 1);
    });
}

template <typename T>
T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

} // namespace mt
