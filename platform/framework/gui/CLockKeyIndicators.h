#pragma once
// The status bar's lock-key panes "CAP", "NUM" and "SCRL", right of the message pane. A
// pane shows its text while the key is on and stays empty while it is off; where the
// platform cannot tell the key's state (no X11 display with the keyboard extension) it
// shows its text dimmed. The panes follow the keys at every key press and release, when
// the program becomes active, and twice a second.
#include <QObject>

#include <functional>

class QLabel;
class QStatusBar;
class QTimer;

class CLockKeyIndicators : public QObject {
public:
    enum Key { keyCaps, keyNum, keyScroll, kKeys };
    enum State { stateOff, stateOn, stateUnknown };
    // Reads a lock key's state; the platform's reader when none is installed.
    using Reader = std::function<State(Key)>;

    // Adds the three panes to bar, which owns them and this object.
    explicit CLockKeyIndicators(QStatusBar* bar);
    ~CLockKeyIndicators() override;

    // The panes' texts: "CAP", "NUM", "SCRL".
    static const char* Text(Key key);
    QLabel* Pane(Key key) const { return m_aPanes[key]; }
    // Shows the keys' states now.
    void Update();

    // The platform's answer for a key.
    static State PlatformState(Key key);
    // Installs a reader (an empty one: the platform's again); returns the previous one.
    static Reader SetReader(Reader reader);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_aPanes[kKeys] = {};
    QTimer* m_pTimer = nullptr;
    bool m_bPending = false;
};
