/*
 * Fills an options page with radio buttons whose ids are their places in texts.
 */
#include "analysis/app/options/OptionPages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

QButtonGroup* OptionPages::AddRadioGroup(QWidget& page, const QString& title, std::initializer_list<const char*> texts)
{
    auto* group = new QGroupBox(title, &page);
    auto* groupLayout = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(&page);
    int id = 0;
    for (const char* text : texts) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), group);
        buttons->addButton(radio, id++);
        groupLayout->addWidget(radio);
    }
    // A widget takes only one layout, so page must not have one yet and can be passed here only
    // once.
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(group);
    layout->addStretch();
    return buttons;
}
