#pragma once
// Building blocks of the pages of the options sheet.
#include <QString>

#include <initializer_list>

class QButtonGroup;
class QWidget;

namespace OptionPages {

// Lays out page as one titled group of radio buttons above a stretch; the buttons are
// numbered from 0 in the order of texts. Returns their button group (a child of page).
QButtonGroup* AddRadioGroup(QWidget& page, const QString& title, std::initializer_list<const char*> texts);

} // namespace OptionPages
