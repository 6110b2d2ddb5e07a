#pragma once
// The version texts of a program or library file, in full or in a short form, for the
// About and Version Details dialogs, printouts and exports. A local object.
#include <QString>
#include <QStringList>

#include "analysis/app/shell/about/CVersionResource.h"
#include "platform/framework/archive/WinTypes.h"

class VersionReader {
public:
    // Key numbers of GetVersionString.
    enum Key {
        keyCompanyName = 0, keyFileDescription, keyFileVersion, keyInternalName, keyLegalCopyright,
        keyOriginalFilename, keyProductName, keyProductVersion, keyComments, keyLegalTrademarks,
        keyPrivateBuild, keySpecialBuild, kKeyCount
    };
    // Flags of GetVersionString, for the keys FileVersion and ProductVersion only.
    static constexpr DWORD FLAG_SHORT = 1;   // "3.0.12 (test)" -> "3.0 (test)"
    static constexpr DWORD FLAG_DETAILS = 2; // build kind, platform and build notes

    // The resource of the file at sPath (see CVersionResource::OfFile).
    explicit VersionReader(const QString& sPath);
    explicit VersionReader(CVersionResource resource);
    virtual ~VersionReader();

    // The text of that name in the first translation's block; "" when there is none.
    QString GetValue(const QString& sKeyName) const;
    // The text of key nKey (0 to 11), reshaped by dwFlags for the keys 2 and 7.
    QString GetVersionString(int nKey, DWORD dwFlags) const;

    // "\StringFileInfo\040904b0\"; "" when the file has no translation.
    const QString& BlockPrefix() const { return m_sBlockPrefix; }
    static QString KeyName(int nKey);
    // The short form: the text cut before its last "." (when it has one; also a "." in
    // the parentheses), a blank, and the part from the last "(" on.
    static QString ShortForm(const QString& sVersion);

private:
    QString details(QString s) const;

    QStringList m_aKeyName;
    QString m_sBlockPrefix;
    CVersionResource m_resource;
};
