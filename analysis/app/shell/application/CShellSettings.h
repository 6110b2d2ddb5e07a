#pragma once
// The settings of the program's windows and printing that the model does not read.
#include <QString>

struct CShellSettings {
    QString m_sSkin = QStringLiteral("Office XP");
    int m_nWindowSize = 0;     // 2: project windows last maximised, 0: restored
    int m_nPrintSelection = 0; // check boxes of the multiple print, bit n = box n
};
