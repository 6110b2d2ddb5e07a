#pragma once
// Fields shared by the dialogs: a combo box of values with texts, port numbers
// and baud rates. Widgets are named so that tests find them.
#include <QComboBox>
#include <QSpinBox>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>

#include "platform/framework/gui/CCheckedSpinBox.h"

class QDialog;
class QDialogButtonBox;

namespace FormFields {
// A spin box whose typed text is taken whole or refused (CCheckedSpinBox).
using CheckedSpinBox = ::CCheckedSpinBox;
// Check of every checked spin box in widget; false when one refused its text.
bool CheckNumbers(QWidget* widget);
// OK and Cancel of a dialog: OK accepts it once CheckNumbers passes, Cancel rejects it.
QDialogButtonBox* OkCancel(QDialog* dialog);

// A combo box of (value, text); the value shown is current, an unknown one is added.
QComboBox* Choice(const QString& name, std::initializer_list<std::pair<int, const char*>> items, int current);
int Value(const QComboBox* box);
QSpinBox* Port(const QString& name, int current);
// A boom or multiplexer port with the device path it leads to beside it (a label named
// after the port with "Path"), which follows the port number.
QWidget* WithDevicePath(QSpinBox* port);
QComboBox* Baud(const QString& name, int current);
// A checked spin box; an unset value (-999) shows fallback.
QSpinBox* Number(const QString& name, int min, int max, int current, int fallback, const QString& suffix = QString());
// Band numbers first..last of the 1/3-octave scale with their labels in Hz.
QComboBox* Bands(const QString& name, int current);
} // namespace FormFields
