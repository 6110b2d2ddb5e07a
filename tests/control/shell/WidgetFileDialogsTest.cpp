// The file dialogs' filters.
#include <gtest/gtest.h>

#include "control/shell/CWidgetFileDialogs.h"

using namespace mirelda;

namespace {

// Checks that a filter string of label and pattern pairs split by bars becomes its labels joined
// by two semicolons, while a single label without bars stays unchanged.
TEST(WidgetFileDialogsTest, FiltersOfTheStringTableBecomeQtFilters)
{
    EXPECT_EQ(CWidgetFileDialogs::QtFilter(QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*|")),
              QStringLiteral("Text files (*.txt);;All files (*.*)"));
    EXPECT_EQ(CWidgetFileDialogs::QtFilter(QStringLiteral("Mirelda Files (*.mqd)")),
              QStringLiteral("Mirelda Files (*.mqd)"));
}

} // namespace
