#pragma once

namespace mirelda {

// The modeless "Please wait" box the instrument reader shows while it talks to the
// instruments; the window layer provides it.
class IWaitBox {
public:
    virtual ~IWaitBox() = default;
    virtual void ShowBox() = 0;
    virtual void HideBox() = 0;
};

} // namespace mirelda
