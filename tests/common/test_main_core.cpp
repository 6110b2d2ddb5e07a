/*
 * Runs the GoogleTest tests under a QCoreApplication; folders, built first, is destroyed last.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "tests/common/TestSupport.h"

int main(int argc, char** argv)
{
    const vt::test::ProcessFolders folders;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
