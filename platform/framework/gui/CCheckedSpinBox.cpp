#include "platform/framework/gui/CCheckedSpinBox.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CNumberText.h"

CCheckedSpinBox::CCheckedSpinBox(QWidget* parent) : QSpinBox(parent)
{
    // The value follows the text only when the edit ends: a number passed on the way to
    // a refused one ("99" of "999") is never taken.
    setKeyboardTracking(false);
}

QValidator::State CCheckedSpinBox::validate(QString& text, int& pos) const
{
    // Every key goes in, so that Check sees the whole text: a spin box that drops a
    // point, a sign or a digit beyond its range changes the value without a word.
    const QValidator::State state = QSpinBox::validate(text, pos);
    return state == QValidator::Acceptable ? state : QValidator::Intermediate;
}

bool CCheckedSpinBox::Check()
{
    // The text is read as every typed number is read; the box takes a whole number of
    // its range.
    const QString typed = cleanText();
    double number = 0.0;
    const bool isNumber = CNumberText::ParseTyped(typed, &number);
    const bool whole = isNumber && number == std::floor(number);
    if (whole && number >= minimum() && number <= maximum()) {
        if (int(number) != value())
            setValue(int(number));
        else
            setValue(value()); // the text of the value, as the box writes it
        return true;
    }
    // The value's text goes back before the message takes the focus, so that the focus
    // leaving the box finds nothing more to refuse.
    setValue(value());
    lineEdit()->setText(textFromValue(value()).prepend(prefix()).append(suffix()));
    // A number with decimals, or with a separator the locale does not read ("2,5" under
    // the point, "1.500" under the comma), is refused for what the box takes: whole numbers.
    double anyNumber = 0.0;
    QString message;
    if (whole || typed.isEmpty())
        message = CNumberText::TypedRefusal(fieldName(), typed, rangeText());
    else if (isNumber || CNumberText::ParseStorage(typed, &anyNumber))
        message = CNumberText::WholeNumberRefusal(fieldName(), typed, rangeText());
    else
        message = CNumberText::NotANumberRefusal(fieldName(), typed);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CCheckedSpinBox::focusOutEvent(QFocusEvent* event)
{
    Check();
    QSpinBox::focusOutEvent(event);
}

void CCheckedSpinBox::keyPressEvent(QKeyEvent* event)
{
    // A refused text keeps the page or dialog: Enter goes no further.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Check()) {
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

QString CCheckedSpinBox::fieldName() const
{
    if (!m_name.isEmpty())
        return m_name;
    // The label of the form row, without its colon.
    for (const QWidget* w = this; w && w->parentWidget(); w = w->parentWidget())
        if (auto* form = qobject_cast<QFormLayout*>(w->parentWidget()->layout()))
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(w)))) {
                QString name = label->text().trimmed();
                if (name.endsWith(QLatin1Char(':')))
                    name.chop(1);
                return name;
            }
    return QString();
}

QString CCheckedSpinBox::rangeText() const
{
    if (!m_rangeText.isEmpty())
        return m_rangeText;
    const QString range = prefix() + QString::number(minimum()) + suffix() + QStringLiteral(" to ") + prefix()
                          + QString::number(maximum()) + suffix();
    return range.simplified();
}

bool CCheckedSpinBox::CheckAll(QWidget* widget)
{
    bool ok = true;
    for (CCheckedSpinBox* box : widget->findChildren<CCheckedSpinBox*>())
        ok = box->Check() && ok;
    return ok;
}
