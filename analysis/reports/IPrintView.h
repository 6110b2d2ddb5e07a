#pragma once
// What Multiple Print needs of a view that prints: its print command, called directly,
// runs the whole print run before it returns; whether the run's first job shows the
// print dialog; whether the last print dialog was confirmed (false after Cancel).
class IPrintView {
public:
    virtual ~IPrintView() = default;

    virtual void OnFilePrint() = 0;
    virtual void SetShowPrintDlg(bool bShow) = 0;
    virtual bool IsPrintConfirmed() const = 0;
};
