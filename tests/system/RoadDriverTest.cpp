// The road's driver: a file dialog gets the path it is given however quickly its window
// came up, and a road that overruns its deadline says where it stood.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <thread>

#include "tests/system/RoadDriver.h"

namespace {

// A save dialog that proposes a name, answered once its name field has the focus (as it
// has as soon as its window is active): the typed path counts, not the proposed name.
TEST(RoadDriverTest, AFileDialogWhoseFieldHasTheFocusTakesTheGivenPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("other"))));
    const QString wanted = dir.filePath(QStringLiteral("other/laboratory.mqd"));
    QFileDialog dialog(nullptr, QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(dir.path());
    dialog.selectFile(QStringLiteral("Untitled.mqd"));

    bool focused = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!dialog.isVisible() || !edit)
            return;
        if (edit->hasFocus()) {
            poll.stop();
            focused = true;
            road::fileDialog(wanted)(&dialog);
        } else if (clock.elapsed() > 20000) {
            poll.stop();
            dialog.reject();
        }
    });
    poll.start();
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    ASSERT_TRUE(focused) << "the name field never had the focus";
    EXPECT_EQ(dialog.selectedFiles().join(QLatin1Char('|')).toStdString(), wanted.toStdString());
}

// The GUI thread blocked in a window nobody answers: the deadline prints the road's
// steps before it ends the process.
TEST(RoadDriverDeathTest, ADeadlinePrintsWhereTheRoadStood)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            road::Notes::Add(QStringLiteral("File > Import"));
            road::Notes::Add(QStringLiteral("window QFileDialog | Import"));
            road::Deadline deadline(1, "RoadDriverTest");
            std::this_thread::sleep_for(std::chrono::seconds(60));
        },
        ::testing::ExitedWithCode(3),
        "RoadDriverTest: still running after 1 s; where it stood:\n  File > Import\n  window QFileDialog \\| Import\n");
}

} // namespace
