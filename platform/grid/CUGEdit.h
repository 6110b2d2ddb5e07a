#pragma once
// The grid's in-place editor. Every character typed goes to the grid's
// OnEditVerify first (with the text and selection as they are before the key),
// then through the cell's edit mask; Escape cancels, Enter, Tab and the vertical
// arrows finish the edit and propose the next cell.
#include <QPlainTextEdit>

class CUGCtrl;

class CUGEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    CUGEdit(CUGCtrl* ctrl, QWidget* parent);

    // Opens on a cell's text with the whole text selected, aligned as the cell.
    void Begin(const QString& text, bool multiLine, const QString& mask, short alignment);

    QString GetWindowText() const { return toPlainText(); }
    void GetWindowText(QString& text) const { text = toPlainText(); }
    void SetWindowText(const QString& text);
    void GetSel(int& start, int& end) const;
    // A start of -1 removes the selection; an end of -1 is the end of the text.
    void SetSel(int start, int end);
    bool IsMultiLine() const { return m_multiLine; }

    // Types one character code (8 Backspace, 13 Enter) as from the keyboard.
    void TypeChar(unsigned int code);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QString WithSelectionReplaced(const QString& insert) const;

    CUGCtrl* m_ctrl;
    bool m_multiLine = false;
    QString m_mask;
};
