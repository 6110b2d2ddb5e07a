/*
 * Builds the input fields of the dialogs under given object names and reads their values back.
 * Combo boxes keep the number as item data beside the text, so Value returns that number and not
 * the list position. The number fields are checked spin boxes, and the OK button made by OkCancel
 * accepts the dialog only after CheckNumbers has passed them. New fields have no parent until the
 * caller puts them into a layout.
 */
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

QDialogButtonBox* FormFields::OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A refused number leaves the dialog open. Naming dialog as context ends the connection with
    // it.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog] {
        if (CheckNumbers(dialog))
            dialog->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

bool FormFields::CheckNumbers(QWidget* widget) { return CCheckedSpinBox::CheckAll(widget); }

QComboBox* FormFields::Choice(const QString& name, std::initializer_list<std::pair<int, const char*>> items,
                                int current)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const auto& [value, text] : items)
        box->addItem(QString::fromUtf8(text), value);
    int index = box->findData(current);
    // A value missing from the list gets an entry of its own, so opening and accepting a dialog
    // does not change it: a baud rate of 14400 appears as "14400" at the end.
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
    // The range comes before setValue, which clamps to it: a stored 0 shows as COM1.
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
    // valueChanged reports later changes only, so the first path is set by hand.
    show(port->value());
    QObject::connect(port, &QSpinBox::valueChanged, path, show);
    // The layout makes port a child of row, which then owns it.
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
    // Unlike Choice, an unknown band is not added; band 30 is selected instead.
    box->setCurrentIndex(index >= 0 ? index : box->findData(30));
    return box;
}
