#pragma once
#include <QString>

namespace mirelda {

// The modeless "Please wait" box the instrument reader shows while it talks to the
// instruments; the window layer provides it.
class IWaitBox {
public:
    virtual ~IWaitBox() = default;
    virtual void ShowBox() = 0;
    virtual void HideBox() = 0;
    // What the box says it waits for; from the next ShowBox on.
    virtual void SetText(const QString& text) = 0;
    // Called now and then, on the box's own thread, by a caller that waits while the box
    // shows: the box and the windows behind it paint meanwhile (no input is taken).
    virtual void WhileWaiting() = 0;
};

} // namespace mirelda
