#pragma once
// The status bar's lock-key panes of a main window, checked for every state a key can
// have: shown while on, empty while off, dimmed while the platform cannot tell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include "platform/framework/gui/CLockKeyIndicators.h"

namespace vt::test {

inline void ExpectLockKeyPanes(QStatusBar* bar)
{
    ASSERT_NE(bar, nullptr);
    using L = CLockKeyIndicators;
    const char* const texts[L::kKeys] = {"CAP", "NUM", "SCRL"};
    QLabel* panes[L::kKeys] = {};
    for (int k = 0; k < L::kKeys; ++k) {
        panes[k] = bar->findChild<QLabel*>(QStringLiteral("Indicator") + QString::fromLatin1(texts[k]));
        ASSERT_NE(panes[k], nullptr) << texts[k];
    }
    // Right of the message pane, in this order.
    if (bar->isVisible()) {
        EXPECT_GT(panes[L::keyCaps]->x(), bar->width() / 2);
        EXPECT_LT(panes[L::keyCaps]->x(), panes[L::keyNum]->x());
        EXPECT_LT(panes[L::keyNum]->x(), panes[L::keyScroll]->x());
    }

    const struct {
        L::State caps, num, scroll;
    } cases[] = {
        {L::stateOn, L::stateOff, L::stateOff},
        {L::stateOff, L::stateOn, L::stateOn},
        {L::stateUnknown, L::stateUnknown, L::stateUnknown},
        {L::stateOff, L::stateOff, L::stateOff},
    };
    for (const auto& c : cases) {
        const L::State states[L::kKeys] = {c.caps, c.num, c.scroll};
        const L::Reader previous = L::SetReader([&](L::Key key) { return states[key]; });
        // A key pressed anywhere in the program brings the panes up to date.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
        QApplication::sendEvent(bar->window(), &press);
        QApplication::processEvents();
        L::SetReader(previous);
        for (int k = 0; k < L::kKeys; ++k) {
            SCOPED_TRACE(testing::Message() << texts[k] << " state " << states[k]);
            EXPECT_EQ(panes[k]->text(), states[k] == L::stateOff ? QString() : QString::fromLatin1(texts[k]));
            EXPECT_EQ(panes[k]->isEnabled(), states[k] != L::stateUnknown) << "dimmed when not known";
            EXPECT_FALSE(panes[k]->isHidden());
        }
    }
}

} // namespace vt::test
