#pragma once
// The Measurement Assignment dialog as the import asks it: which list each channel of a
// file joins. The tree bar shows the dialog; the unattended job answers without one.
class CMeasAssignChoice;

class IMeasAssignPrompt {
public:
    virtual ~IMeasAssignPrompt() = default;

    // Shows the choice and lets the user check one row per channel. False on Cancel;
    // on OK the choice's Table() gives the lists.
    virtual bool DoModal(CMeasAssignChoice& choice) = 0;
};
