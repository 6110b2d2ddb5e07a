/*
 * Runs the in-place edit of one cell. Begin loads the text, mask and wrap mode. Each key then
 * reaches keyPressEvent, which ends the edit through the grid control, passes a character code to
 * TypeChar, or leaves the key to QPlainTextEdit. TypeChar and insertFromMimeData both build the
 * text as it would become and change the document only if that fits the length limit and the mask.
 * Both depend on the mask and multi-line flag that Begin stores.
 */
#include "platform/grid/CUGEdit.h"

#include "platform/grid/CUGCtrl.h"
#include "platform/grid/CUGKeyMap.h"
#include "platform/grid/CUGMask.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {
constexpr int kMaxEditChars = 32767;
}

CUGEdit::CUGEdit(CUGCtrl* ctrl, QWidget* parent) : QPlainTextEdit(parent), m_ctrl(ctrl)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With this off, Tab reaches keyPressEvent, which finishes the edit, instead of moving the
    // focus by itself.
    setTabChangesFocus(false);
    document()->setDocumentMargin(1);
    hide();
}

void CUGEdit::Begin(const QString& text, bool multiLine, const QString& mask, short alignment)
{
    m_multiLine = multiLine;
    m_mask = mask;
    setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    QTextOption option = document()->defaultTextOption();
    // Centre is tested first, so it wins over right; neither bit gives left.
    option.setAlignment((alignment & UG_ALIGNCENTER) ? Qt::AlignHCenter
                        : (alignment & UG_ALIGNRIGHT) ? Qt::AlignRight
                                                      : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
    setPlainText(multiLine ? text : QString(text).replace(QChar('\n'), QChar(' ')));
    selectAll();
}

void CUGEdit::SetWindowText(const QString& text)
{
    setPlainText(text.left(kMaxEditChars));
    moveCursor(QTextCursor::End);
}

void CUGEdit::GetSel(int& start, int& end) const
{
    const QTextCursor cursor = textCursor();
    start = cursor.selectionStart();
    end = cursor.selectionEnd();
}

void CUGEdit::SetSel(int start, int end)
{
    QTextCursor cursor = textCursor();
    const int length = int(toPlainText().size());
    if (start < 0) {
        // No selection: the caret goes to the end.
        cursor.setPosition(length);
        setTextCursor(cursor);
        return;
    }
    // QTextCursor refuses positions beyond the text, so both ends are clamped: with 5 characters,
    // SetSel(2, -1) selects 2 to 5 and SetSel(9, 12) leaves the caret at 5.
    cursor.setPosition(qBound(0, start, length));
    cursor.setPosition(qBound(0, end < 0 ? length : end, length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// Previews an insertion without touching the document: "abcd" with 1 to 3 selected and "x"
// inserted gives "axd". Without a selection the text goes in at the caret.
QString CUGEdit::WithSelectionReplaced(const QString& insert) const
{
    int start = 0, end = 0;
    GetSel(start, end);
    QString text = toPlainText();
    return text.replace(start, end - start, insert);
}

void CUGEdit::TypeChar(unsigned int code)
{
    unsigned int key = code;
    if (!m_ctrl->VerifyEditKey(this, &key) || key == 0)
        return;
    // Taken after VerifyEditKey, because the grid receives this editor there and may move the
    // selection; the code may also have been replaced through key.
    QTextCursor cursor = textCursor();
    if (key == VK_BACK) {
        if (!cursor.hasSelection())
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        setTextCursor(cursor);
        return;
    }
    if (key == VK_RETURN && !m_multiLine)
        return;
    // Enter gets this far only in a multi-line edit; other control codes insert nothing.
    if (key < 0x20 && key != VK_RETURN)
        return;
    const QString insert = key == VK_RETURN ? QStringLiteral("\n") : QString(QChar(char16_t(key)));
    const QString result = WithSelectionReplaced(insert);
    if (result.size() > kMaxEditChars || !CUGMask::Accepts(m_mask, result))
        return;
    cursor.insertText(insert);
    setTextCursor(cursor);
}

void CUGEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Escape:
        m_ctrl->EditCtrlFinished(GetWindowText(), 1, 0, 0, 0);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In a multi-line edit plain Enter adds a line, so Ctrl+Enter is the way to finish with
        // the keyboard and go down.
        if (m_multiLine && !ctrl)
            TypeChar(VK_RETURN);
        else
            m_ctrl->FinishEditAndContinue(VK_DOWN);
        return;
    case Qt::Key_Tab:
        m_ctrl->FinishEditAndContinue((event->modifiers() & Qt::ShiftModifier) ? VK_LEFT : VK_RIGHT);
        return;
    case Qt::Key_Backtab:
        m_ctrl->FinishEditAndContinue(VK_LEFT);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!m_multiLine) {
            m_ctrl->FinishEditAndContinue(key == Qt::Key_Up ? VK_UP : VK_DOWN);
            return;
        }
        break;
    default:
        break;
    }
    // Ctrl combinations stay with QPlainTextEdit, so its shortcuts work; a paste comes back
    // through insertFromMimeData. A zero character code also falls through to the base class.
    if (!ctrl) {
        if (const unsigned int code = CUGKeyMap::ToCharCode(key, event->text())) {
            TypeChar(code);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CUGEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    // A popup, such as the context menu, takes the focus only for a while, so the edit stays open
    // for it.
    if (event->reason() != Qt::PopupFocusReason)
        m_ctrl->EditKillFocus(QApplication::focusWidget());
}

void CUGEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    QString text = source->text().left(kMaxEditChars);
    // The pair is replaced first, so "a\r\nb" becomes "a b" with one space rather than two.
    if (!m_multiLine)
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QChar('\n'), QChar(' ')).replace(QChar('\r'), QChar(' '));
    const QString result = WithSelectionReplaced(text);
    if (result.size() > kMaxEditChars || !CUGMask::Accepts(m_mask, result))
        return;
    textCursor().insertText(text);
}
