#pragma once
// Mirelda's command line, the arguments without the program's name. A switch is an
// argument of its own that starts with '-' or '/' and is one of the words below in any
// case; every other argument is a file name, the first of them the document to open.
//   UNREGSERVER, REGSERVER        registration (nothing to register here: the program ends)
//   EMBEDDING, AUTOMATION         started by a container (none on this platform: ends)
//   AUTO:<path>                   the unattended job file (also "/AUTO: <path>")
// The job path is taken as written; the job file is looked up without regard to case.
#include <QString>
#include <QStringList>

namespace mirelda {

class CMireldaCommandLine {
public:
    explicit CMireldaCommandLine(const QStringList& arguments);

    bool m_bUnregister = false;
    bool m_bRegister = false;
    bool m_bEmbedding = false;
    QString m_sAutoFile;
    QString m_sFileName;
};

} // namespace mirelda
