#pragma once
// A spin box of whole numbers whose typed text is taken whole or refused: no key is
// dropped, the value changes when the edit ends (the focus leaves, Enter, Check), and a
// text that is no whole number of the range is refused with its reason while the box
// keeps its value.
#include <QSpinBox>
#include <QString>

class CCheckedSpinBox : public QSpinBox {
public:
    explicit CCheckedSpinBox(QWidget* parent = nullptr);
    // The typed text into the value; false, after the message, when it was refused.
    bool Check();
    // The name the messages give the field; without one, the label of its form row.
    void SetFieldName(const QString& name) { m_name = name; }
    // The values the refusal of a number names; by default the box's range.
    void SetRangeText(const QString& text) { m_rangeText = text; }

    // Check of every checked spin box in widget; false when one refused its text.
    static bool CheckAll(QWidget* widget);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString fieldName() const;
    QString rangeText() const;

    QString m_name;
    QString m_rangeText;
};
