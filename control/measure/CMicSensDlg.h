#pragma once
// The "Microphone Sensitivity" dialog of Measurement > Calibration: the calibration band
// (its arrows cycle through the set-up's band range and move the live cursor) and the
// sensitivities of channel A (instrument channel 1) and B (channel 2). Each Send hands
// the value with one decimal to the main frame, which sends it to the instrument; a
// value the instrument refuses is put back to the one before. The fields of a channel
// that is not active are disabled and show dashes.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace mirelda {

class CMainFrame;

class CMicSensDlg : public QDialog {
    Q_OBJECT
public:
    CMicSensDlg(CMainFrame& frame, QWidget* pParent);

    // Fills the fields from the members; called by exec() too.
    void OnInitDialog();
    int exec() override;

    // The band arrows (true: increment).
    void OnBandArrow(bool bIncrement);
    // The send button of a channel (1 A, 2 B).
    void OnSend(int channel);
    // The value text sent for an edit's text: one decimal, '.' whatever the locale.
    static QString SensitivityText(double value);

    QLineEdit* FrequencyEdit() const { return m_pFrequency; }
    QLineEdit* ChannelEdit(int channel) const { return channel == 2 ? m_pChannelB : m_pChannelA; }
    QPushButton* SendButton(int channel) const { return channel == 2 ? m_pSendB : m_pSendA; }
    QToolButton* ArrowButton(bool bIncrement) const { return bIncrement ? m_pUp : m_pDown; }

    int m_nActivateChannel = 0;
    int m_nBand = 30;
    int m_nLowerFreq = 17;
    int m_nUpperFreq = 40;
    double m_dSensMic1 = 0.0;
    double m_dSensMic2 = 0.0;

    static constexpr const char* kDashes = "  - - - - - -     ";

private:
    void showFrequency();
    void showValue(int channel, double value);

    CMainFrame& m_Frame;
    QLineEdit* m_pFrequency = nullptr;
    QLineEdit* m_pChannelA = nullptr;
    QLineEdit* m_pChannelB = nullptr;
    QPushButton* m_pSendA = nullptr;
    QPushButton* m_pSendB = nullptr;
    QToolButton* m_pUp = nullptr;
    QToolButton* m_pDown = nullptr;
};

} // namespace mirelda
