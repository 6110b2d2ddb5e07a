#pragma once
// A program's own translation (Qt's .qm form) in place of its language resources: read
// from the first folder that holds it and installed into the running application for
// as long as the returned translator lives.
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

class CTranslation {
public:
    // sFileName with its extension, as "VantoraGer.qm"; nullptr when no folder holds a
    // readable translation of that name, and the program's own texts stay.
    static std::unique_ptr<QTranslator> Install(const QString& sFileName, const QStringList& folders);
};
