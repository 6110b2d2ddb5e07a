#pragma once
// Vantora's command line: the registration switches, the framework's embedding and
// automation switches and the unattended job "/AUTO:<path>". A switch is an argument of
// its own that starts with '/' or '-' and is one of the words in any case; the job's
// path is kept as given (also "/AUTO: <path>"). A file named on the command line is
// never opened.
#include <QString>
#include <QStringList>

class CVantoraCommandLine {
public:
    // The arguments without the program's name.
    explicit CVantoraCommandLine(const QStringList& arguments);

    // "/UNREGSERVER", "/REGSERVER"; unregistering is chosen over registering.
    bool m_bUnregister = false;
    bool m_bRegister = false;
    // "/Embedding" or "/Automation".
    bool m_bEmbedding = false;
    // The path after "/AUTO:", as given; "" without "/AUTO:".
    QString m_sAutoFile;
};
