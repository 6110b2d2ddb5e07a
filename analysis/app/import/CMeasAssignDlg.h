#pragma once
// "Measurement Assignment": which table each channel of a file goes to. Shows the file
// name and per channel a column of five radio buttons (surface data, workstation,
// background noise, reverberation or reference source, none), offered and checked as
// the choice says; OK writes the checked rows back into the choice.
#include <QDialog>

#include <array>

class CMeasAssignChoice;
class QButtonGroup;
class QRadioButton;

class CMeasAssignDlg : public QDialog {
public:
    // Radio buttons are named by their control ids: channel 1 "1014" to "1018",
    // channel 2 "1020" to "1024"; the file name label "1071".
    static constexpr int kFirstChannel1 = 1014;
    static constexpr int kFirstChannel2 = 1020;

    CMeasAssignDlg(CMeasAssignChoice& choice, QWidget* pParent = nullptr);

    void accept() override;

private:
    CMeasAssignChoice& m_choice;
    std::array<QButtonGroup*, 2> m_aGroup{};
};
