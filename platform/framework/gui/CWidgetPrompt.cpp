/*
 * A prompt given in Windows codes (MB_ icons, ID answers) is turned into a QMessageBox, and the
 * clicked button back into an answer code. Show decides the thread, showHere builds and runs the
 * box. Where no box can be shown, the message's default answer is returned.
 */
#include "platform/framework/gui/CWidgetPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>

namespace {
QMessageBox::Icon iconOf(const CPromptMessage& message)
{
    switch (message.Icon()) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton buttonOf(int answer)
{
    switch (answer) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    // IDOK and any code not listed above become the OK button.
    default:
        return QMessageBox::Ok;
    }
}
} // namespace

int CWidgetPrompt::Show(const CPromptMessage& message)
{
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to the caller's own thread would deadlock, so that case goes straight
    // to showHere.
    if (!app || QThread::currentThread() == app->thread())
        return showHere(message);
    int answer = message.DefaultAnswer();
    // The lambda may refer to the caller's locals because the call returns only after it has run.
    QMetaObject::invokeMethod(
        app, [&answer, &message] { answer = showHere(message); }, Qt::BlockingQueuedConnection);
    return answer;
}

int CWidgetPrompt::showHere(const CPromptMessage& message)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return message.DefaultAnswer(); // no widgets in this process

    QMessageBox box(iconOf(message), message.m_sCaption, message.m_sText, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<int> answers = message.Answers();
    for (int answer : answers)
        box.addButton(buttonOf(answer));
    box.setDefaultButton(buttonOf(message.DefaultAnswer()));
    // Escape answers Cancel where there is one, and OK on a box with OK alone.
    if (answers.contains(IDCANCEL))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (answers.size() == 1)
        box.setEscapeButton(QMessageBox::Ok);

    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    // Searching the offered answers returns the caller's own code, even for one that buttonOf
    // shows as OK.
    for (int answer : answers) {
        if (buttonOf(answer) == clicked)
            return answer;
    }
    return message.DefaultAnswer();
}
