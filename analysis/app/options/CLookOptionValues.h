#pragma once
// The logic of the options page "Look and Feel": 0 "Classic", 1 "Office XP", 2 "Office
// 2003"; an unknown name checks "Classic"; with no button checked the name is kept.
#include <QString>

class CLookOptionValues {
public:
    static int ButtonOfSkin(const QString& sSkin);
    void OnOK(int nButton);

    QString m_sSkin = QStringLiteral("Office XP");
    bool m_bCreated = false;
};
