// What Edit > Paste on the workspace tree reads of the clipboard (the steps of
// CWorkspaceTransfer::PasteData): a URL list gives local files (CTreeDropTarget::LocalFiles)
// and the paths they stand for (CWorkspacePaste::ExpandPathList), else the text is told
// by its markers (CWorkspacePaste::Classify). The first byte picks URL list or text.
#include <QFileInfo>
#include <QMimeData>

#include "analysis/app/workspace/CTreeDropTarget.h"
#include "analysis/app/workspace/CWorkspacePaste.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(tree_paste)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = vt::fuzz::Bytes(data + 1, size - 1);
    QMimeData mime;
    if (data[0] % 2 == 0) {
        mime.setData(QStringLiteral("text/uri-list"), bytes);
        const QStringList files = CTreeDropTarget::LocalFiles(&mime);
        for (const QString& file : files)
            VT_FUZZ_CHECK(!file.isEmpty());
        // Paths that name no folder stay as they are, in order.
        QStringList plain;
        for (const QString& file : files)
            if (!QFileInfo(file).isDir())
                plain.append(file);
        if (plain.size() == files.size())
            VT_FUZZ_CHECK(CWorkspacePaste::ExpandPathList(files) == files);
        return 0;
    }
    mime.setText(QString::fromUtf8(bytes));
    const CWorkspacePaste::TextKind kind = CWorkspacePaste::Classify(mime.text());
    VT_FUZZ_CHECK(kind >= CWorkspacePaste::textInvalid && kind <= CWorkspacePaste::textProject);
    return 0;
}
