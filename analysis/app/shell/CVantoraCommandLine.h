#pragma once
// Vantora's command line: the registration switches, the framework's embedding and
// automation switches and the unattended job "/AUTO:<path>". A file named on the
// command line is never opened.
#include <QString>
#include <QStringList>

class CVantoraCommandLine {
public:
    // The arguments without the program's name.
    explicit CVantoraCommandLine(const QStringList& arguments);

    // The whole line, upper-cased.
    QString m_sLine;
    // "/UNREGSERVER", "/REGSERVER" ('-' in place of '/' too), each as an argument of its
    // own; unregistering is chosen over registering.
    bool m_bUnregister = false;
    bool m_bRegister = false;
    // "/Embedding" or "/Automation" ('-' too, any case).
    bool m_bEmbedding = false;
    // The upper-cased line with every "/AUTO:" removed; "" without "/AUTO:".
    QString m_sAutoFile;
};
