#pragma once
// A failure of a COM call (the data viewer's launch) and its report to the user.
#include <QString>

#include "platform/framework/archive/WinTypes.h"

struct CComError {
    DWORD m_hr = 0;         // the result code (HRESULT)
    QString m_sSystemText;  // the system's message text for the code; "" when it has none
    QString m_sSource;      // from the error-information object; "" without one
    QString m_sDescription; // likewise
};

// "Error:\n\tCode = %08lx\n\tCode meaning = ...\n\tSource = ...\n\tDescription = ...\n".
QString ComErrorText(const CComError& error);
// The meaning line's text: the system text without its line end, else "IDispatch error
// #n" for 0x80040201 to 0x8004FFFF, else "Unknown error 0x%lX".
QString ComErrorMeaning(const CComError& error);
// Shows ComErrorText in a message box with the OK button.
void DumpComError(const CComError& error);
