// Measurement > Start with the multiplexer set-up asked before each repetition: the
// library's multiplexer set-up opens centred over the main window, not over the small
// running dialog at the main window's left edge.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include "platform/meastool/gui/CMeasToolWidgetWindows.h"
#include "platform/meastool/gui/CMuxSetupDlg.h"
#include "tests/control/MeasRunFixture.h"

using namespace mirelda;

// A namespace of its own: the test files of one executable compile in batches.
namespace mux_setup_placement_test {
namespace {

// The library's own multiplexer set-up; the other windows stay scripted.
class RealMuxSetup : public CScriptedMeasToolWindows {
public:
    int ShowMuxSetup(QWidget* pParent, CMuxSetup& mux) override
    {
        return CMeasToolWidgetWindows().ShowMuxSetup(pParent, mux);
    }
};

using MuxSetupPlacementTest = ct::MeasRunFixture;

TEST_F(MuxSetupPlacementTest, OpensCentredOverTheMainWindowNotOverTheRunningDialog)
{
    doc()->m_pMeasSetup->SetNbrsOfMeas(2);
    useMux();
    app->SetDisplayDialog(true);
    CMeasToolWindows::CScopedForm realMux(std::make_shared<RealMuxSetup>());
    frame()->setGeometry(300, 200, 1000, 700);
    frame()->show();
    QApplication::processEvents();

    QList<QRect> setups;
    QList<QRect> running;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* setup = qobject_cast<CMuxSetupDlg*>(w);
            if (!setup || !setup->isVisible())
                continue;
            setups.append(setup->frameGeometry());
            if (auto* dialog = frame()->findChild<CMeasRunningDlg*>())
                running.append(dialog->frameGeometry());
            setup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        }
    });
    watch.start();
    EXPECT_EQ(start(), IDOK);
    watch.stop();

    EXPECT_EQ(doc()->GetCount(), 2);
    ASSERT_EQ(setups.size(), 2) << "the set-up is asked before each repetition";
    ASSERT_EQ(running.size(), 2);
    const QPoint centre = frame()->frameGeometry().center();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE((setups[i].center() - centre).manhattanLength(), 8)
            << setups[i].center().x() << "," << setups[i].center().y();
        // The running dialog itself stays at the left edge.
        EXPECT_LT(running[i].center().x(), centre.x() - 200);
    }
}

} // namespace
} // namespace mux_setup_placement_test
