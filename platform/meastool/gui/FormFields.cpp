#include "platform/meastool/gui/FormFields.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>

#include "platform/devices/CDevicePorts.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/CMeasSetup.h"

FormFields::CheckedSpinBox::CheckedSpinBox()
{
    // The value follows the text only when the edit ends: a number passed on the way to
    // a refused one ("99" of "999") is never taken.
    setKeyboardTracking(false);
}

QValidator::State FormFields::CheckedSpinBox::validate(QString& text, int& pos) const
{
    // Every key goes in, so that Check sees the whole text: a spin box that drops a
    // sign or a digit beyond its range changes the value without a word.
    const QValidator::State state = QSpinBox::validate(text, pos);
    return state == QValidator::Acceptable ? state : QValidator::Intermediate;
}

bool FormFields::CheckedSpinBox::Check()
{
    // The text is read as every typed number is read; the box takes a whole number of
    // its range.
    const QString typed = cleanText();
    double number = 0.0;
    const bool isNumber = CNumberText::ParseTyped(typed, &number);
    if (isNumber && number == std::floor(number) && number >= minimum() && number <= maximum()) {
        if (int(number) != value())
            setValue(int(number));
        else
            setValue(value()); // the text of the value, as the box writes it
        return true;
    }
    // The value's text goes back before the message takes the focus, so that the focus
    // leaving the box finds nothing more to refuse.
    setValue(value());
    const QString range = prefix() + QString::number(minimum()) + suffix() + QStringLiteral(" to ") + prefix()
                          + QString::number(maximum()) + suffix();
    AfxMessageBox(isNumber || typed.isEmpty() ? CNumberText::TypedRefusal(fieldName(), typed, range.simplified())
                                              : CNumberText::NotANumberRefusal(fieldName(), typed),
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void FormFields::CheckedSpinBox::focusOutEvent(QFocusEvent* event)
{
    Check();
    QSpinBox::focusOutEvent(event);
}

void FormFields::CheckedSpinBox::keyPressEvent(QKeyEvent* event)
{
    // A refused text keeps the page or dialog: Enter goes no further.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Check()) {
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

QString FormFields::CheckedSpinBox::fieldName() const
{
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

QDialogButtonBox* FormFields::OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog] {
        if (CheckNumbers(dialog))
            dialog->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

bool FormFields::CheckNumbers(QWidget* widget)
{
    bool ok = true;
    for (CheckedSpinBox* box : widget->findChildren<CheckedSpinBox*>())
        ok = box->Check() && ok;
    return ok;
}

QComboBox* FormFields::Choice(const QString& name, std::initializer_list<std::pair<int, const char*>> items,
                                int current)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const auto& [value, text] : items)
        box->addItem(QString::fromUtf8(text), value);
    int index = box->findData(current);
    if (index < 0) {
        box->addItem(QString::number(current), current);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    return box;
}

int FormFields::Value(const QComboBox* box) { return box->currentData().toInt(); }

QSpinBox* FormFields::Port(const QString& name, int current)
{
    auto* box = new CheckedSpinBox;
    box->setObjectName(name);
    box->setRange(1, 99);
    box->setPrefix(QStringLiteral("COM"));
    box->setValue(current);
    return box;
}

QWidget* FormFields::WithDevicePath(QSpinBox* port)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* path = new QLabel;
    path->setObjectName(port->objectName() + QStringLiteral("Path"));
    path->setToolTip(QStringLiteral("The device this port leads to"));
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto show = [path](int com) { path->setText(CDevicePorts::PathFor(com)); };
    show(port->value());
    QObject::connect(port, &QSpinBox::valueChanged, path, show);
    layout->addWidget(port);
    layout->addWidget(path, 1);
    return row;
}

QComboBox* FormFields::Baud(const QString& name, int current)
{
    return Choice(name, {{1200, "1200"}, {2400, "2400"}, {4800, "4800"}, {9600, "9600"}, {19200, "19200"},
                         {38400, "38400"}, {57600, "57600"}, {115200, "115200"}},
                  current);
}

QSpinBox* FormFields::Number(const QString& name, int min, int max, int current, int fallback, const QString& suffix)
{
    auto* box = new CheckedSpinBox;
    box->setObjectName(name);
    box->setRange(min, max);
    box->setSuffix(suffix);
    box->setValue(current == CMeasSetup::NONE ? fallback : current);
    return box;
}

QComboBox* FormFields::Bands(const QString& name, int current)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (int b = 0; b < BandTable::NumBands13; ++b)
        box->addItem(BandTable::Label(b, 0) + QStringLiteral(" Hz"), b);
    const int index = box->findData(current);
    box->setCurrentIndex(index >= 0 ? index : box->findData(30));
    return box;
}
