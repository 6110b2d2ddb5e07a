/*
 * Opens an .xlsx package, follows its relationships to the workbook part and the sheets, and
 * writes the package back with the changed parts replaced. Load reads a file and passes its bytes
 * to LoadBytes, which fills the package, the workbook XML and the sheet list, or leaves the object
 * empty on failure. Sheet parses a worksheet on first use and keeps it, so edits gather in the
 * sheet entries until Save. Save first works out the formula values, which may change sheets, and
 * then puts the parts into a copy of the package.
 */
#include "platform/workbook/CXlsxWorkbook.h"

#include "platform/workbook/CWorkbookLimits.h"
#include "platform/workbook/CXlsxCalculation.h"
#include "platform/workbook/CXlsxRelations.h"
#include "platform/workbook/CXmlNames.h"
#include "platform/workbook/CXmlPart.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileBytes.h"
#include "platform/framework/files/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// Returns false in every case, so a caller can set the message and fail in one statement; error
// may be null.
bool FailXlsxWorkbook(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The workbook elements that come before calcPr, in their schema order.
const char* const kBeforeCalcPr[] = {"fileVersion", "fileSharing", "workbookPr", "workbookProtection",
                                     "bookViews", "sheets", "functionGroups", "externalReferences",
                                     "definedNames"};

// An exact match wins. Otherwise the folder is searched for a name that differs only in case, and
// if there is none the path comes back unchanged, so that opening it gives the usual error.
QString LocateIgnoringCase(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.absoluteDir();
    if (!dir.exists())
        return path;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return path;
}

// Looks only at the first eight bytes; shorter input does not match.
bool IsCompoundFile(const QByteArray& bytes)
{
    static const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    return bytes.startsWith(QByteArray(kSignature, 8));
}

} // namespace

CXlsxWorkbook::CXlsxWorkbook() = default;
CXlsxWorkbook::~CXlsxWorkbook() = default;

bool CXlsxWorkbook::Load(const QString& path, QString* error)
{
    // Done before the file is opened, so a failed load does not leave the previous workbook in
    // place.
    Reset();
    const QString located = LocateIgnoringCase(path);
    QFile file(located);
    // Messages name the path the caller gave, not the spelling found on disk.
    if (!file.open(QIODevice::ReadOnly))
        return FailXlsxWorkbook(error, QStringLiteral("%1 cannot be opened: %2").arg(path, file.errorString()));
    QByteArray bytes;
    switch (FileBytes::ReadAll(file, CWorkbookLimits::kMaxFileSize, &bytes)) {
    case FileBytes::Result::tooLarge: return FailXlsxWorkbook(error, QStringLiteral("%1 is too large for a workbook.").arg(path));
    case FileBytes::Result::readError:
        return FailXlsxWorkbook(error, QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    case FileBytes::Result::ok: break;
    }
    return LoadBytes(bytes, path, error);
}

bool CXlsxWorkbook::LoadBytes(const QByteArray& bytes, const QString& path, QString* error)
{
    Reset();
    // Repeated here because callers may pass bytes that never went through Load.
    if (bytes.size() > CWorkbookLimits::kMaxFileSize)
        return FailXlsxWorkbook(error, QStringLiteral("%1 is too large for a workbook.").arg(path));
    // Tested before unpacking, so the user is told about the old format rather than about a broken
    // package.
    if (IsCompoundFile(bytes))
        return FailXlsxWorkbook(error, QStringLiteral("%1 is an Excel 97-2003 workbook (.xls); only .xlsx workbooks can be used.").arg(path));

    QString detail;
    if (!m_package.Read(bytes, &detail) || !ReadWorkbookPart(&detail)) {
        // ReadWorkbookPart may have set the part name and some sheets before it failed; without
        // this IsLoaded would report true.
        Reset();
        return FailXlsxWorkbook(error, QStringLiteral("%1 is not a usable .xlsx workbook: %2").arg(path, detail));
    }
    return true;
}

// Destroys the parsed sheets, so pointers handed out by Sheet are invalid after a new load, even a
// failed one.
void CXlsxWorkbook::Reset()
{
    m_package = CZipPackage();
    m_sWorkbookPart.clear();
    m_workbook.reset();
    m_sheets.clear();
    m_nActiveSheet = 0;
    m_uncalculated.clear();
}

bool CXlsxWorkbook::ParsePart(const QString& part, pugi::xml_document* doc, QString* error) const
{
    const int index = m_package.Find(part);
    // The message starts in lower case because LoadBytes puts its own sentence in front of it.
    if (index < 0)
        return FailXlsxWorkbook(error, QStringLiteral("the part %1 is missing.").arg(part));
    return CXmlPart::Parse(m_package.At(index).m_data, part, doc, error);
}

// Follows the package's relationships to the workbook part, and that part's own relationships to
// each sheet. It fills the members as it goes, so after a failure the caller has to reset them.
bool CXlsxWorkbook::ReadWorkbookPart(QString* error)
{
    const int packageRels = m_package.Find(CXlsxRelations::PartFor(QString()));
    if (packageRels < 0)
        return FailXlsxWorkbook(error, QStringLiteral("the package names no main part."));
    CXlsxRelations rootRelations;
    if (!rootRelations.Parse(m_package.At(packageRels).m_data, QString(), error))
        return false;
    CXlsxRelations::Relation main;
    if (!rootRelations.FindByKind(QStringLiteral("officeDocument"), &main) || main.m_sTarget.isEmpty())
        return FailXlsxWorkbook(error, QStringLiteral("the package names no workbook part."));
    const int mainIndex = m_package.Find(main.m_sTarget);
    if (mainIndex < 0)
        return FailXlsxWorkbook(error, QStringLiteral("the workbook part %1 is missing.").arg(main.m_sTarget));
    // Keeps the name as the package spells it; the later lookups and the relationship part's name
    // are built on it.
    m_sWorkbookPart = m_package.At(mainIndex).m_sName;
    if (!ParsePart(m_sWorkbookPart, &m_workbook, error))
        return false;
    const pugi::xml_node root = m_workbook.document_element();
    if (!CXmlNames::Is(root, "workbook"))
        return FailXlsxWorkbook(error, QStringLiteral("the part %1 is not a workbook.").arg(m_sWorkbookPart));

    CXlsxRelations relations;
    const QString relsPart = CXlsxRelations::PartFor(m_sWorkbookPart);
    const int relsIndex = m_package.Find(relsPart);
    if (relsIndex < 0)
        return FailXlsxWorkbook(error, QStringLiteral("the part %1 is missing.").arg(relsPart));
    if (!relations.Parse(m_package.At(relsIndex).m_data, m_sWorkbookPart, error))
        return false;

    // Starts at the first sheet element and walks all its siblings, so other nodes between the
    // sheets have to be skipped.
    for (pugi::xml_node sheet = CXmlNames::Child(CXmlNames::Child(root, "sheets"), "sheet"); sheet;
         sheet = sheet.next_sibling()) {
        if (!CXmlNames::Is(sheet, "sheet"))
            continue;
        if (int(m_sheets.size()) >= CWorkbookLimits::kMaxParts)
            return FailXlsxWorkbook(error, QStringLiteral("the workbook lists too many sheets."));
        SheetEntry entry;
        entry.m_sName = QString::fromUtf8(sheet.attribute("name").value());
        CXlsxRelations::Relation relation;
        const pugi::xml_attribute id = CXmlNames::RelationshipId(sheet);
        // Every listed sheet, of whatever kind, must lead to a part that is present, or the whole
        // load fails. Sheet relies on this when it uses the result of Find unchecked.
        if (!id || !relations.FindById(QString::fromUtf8(id.value()), &relation) || relation.m_sTarget.isEmpty()
            || m_package.Find(relation.m_sTarget) < 0)
            return FailXlsxWorkbook(error, QStringLiteral("the part of the sheet \"%1\" is missing.").arg(entry.m_sName));
        // The kind comes from the relationship, since the sheet element itself does not tell a
        // worksheet from a chart sheet.
        entry.m_sKind = relation.m_sKind;
        entry.m_sPart = m_package.At(m_package.Find(relation.m_sTarget)).m_sName;
        m_sheets.push_back(std::move(entry));
    }
    const pugi::xml_node view = CXmlNames::Child(CXmlNames::Child(root, "bookViews"), "workbookView");
    const int active = view.attribute("activeTab").as_int(0);
    // activeTab is 0-based. A value outside the list, such as 3 with three sheets, falls back to
    // the first sheet.
    m_nActiveSheet = active >= 0 && active < int(m_sheets.size()) ? active : 0;
    return true;
}

QString CXlsxWorkbook::SheetName(int index) const
{
    return index >= 0 && index < SheetCount() ? m_sheets[size_t(index)].m_sName : QString();
}

bool CXlsxWorkbook::IsWorksheet(int index) const
{
    return index >= 0 && index < SheetCount() && m_sheets[size_t(index)].m_sKind == QLatin1String("worksheet");
}

CXlsxSheet* CXlsxWorkbook::Sheet(int index, QString* error)
{
    if (index < 0 || index >= SheetCount()) {
        // The message counts from 1, so index 3 is reported as sheet 4.
        FailXlsxWorkbook(error, QStringLiteral("The workbook has no sheet %1; it has %2.").arg(index + 1).arg(SheetCount()));
        return nullptr;
    }
    SheetEntry& entry = m_sheets[size_t(index)];
    if (!IsWorksheet(index)) {
        FailXlsxWorkbook(error, QStringLiteral("Sheet %1 (\"%2\") is not a worksheet.").arg(index + 1).arg(entry.m_sName));
        return nullptr;
    }
    // Later calls return the same object with its edits. The workbook keeps ownership, and a sheet
    // that fails to parse is not stored, so the next call tries again.
    if (!entry.m_pSheet) {
        auto sheet = std::make_unique<CXlsxSheet>();
        if (!sheet->Load(m_package.At(m_package.Find(entry.m_sPart)).m_data, entry.m_sPart, error))
            return nullptr;
        entry.m_pSheet = std::move(sheet);
    }
    return entry.m_pSheet.get();
}

// Changes the loaded workbook XML itself. An existing element and attribute are reused, so
// repeated saves do not add them twice.
void CXlsxWorkbook::MarkFullCalculation()
{
    pugi::xml_node root = m_workbook.document_element();
    pugi::xml_node calcPr = CXmlNames::Child(root, "calcPr");
    if (!calcPr) {
        // Keeps the last element that belongs before calcPr; new content goes right after it, as
        // the schema fixes the order.
        pugi::xml_node anchor;
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
            for (const char* name : kBeforeCalcPr)
                if (CXmlNames::Is(child, name))
                    anchor = child;
        const std::string name = CXmlNames::Qualified(root, "calcPr");
        calcPr = anchor ? root.insert_child_after(name.c_str(), anchor) : root.append_child(name.c_str());
    }
    pugi::xml_attribute full = calcPr.attribute("fullCalcOnLoad");
    if (!full)
        full = calcPr.append_attribute("fullCalcOnLoad");
    full.set_value("1");
}

// Gives an empty list when the table is absent or cannot be read, so that this does not stop a
// save.
std::vector<std::string> CXlsxWorkbook::SharedStrings() const
{
    std::vector<std::string> strings;
    CXlsxRelations relations;
    CXlsxRelations::Relation part;
    const int relsIndex = m_package.Find(CXlsxRelations::PartFor(m_sWorkbookPart));
    QString ignored;
    pugi::xml_document doc;
    if (relsIndex < 0 || !relations.Parse(m_package.At(relsIndex).m_data, m_sWorkbookPart, &ignored)
        || !relations.FindByKind(QStringLiteral("sharedStrings"), &part) || part.m_sTarget.isEmpty()
        || !ParsePart(part.m_sTarget, &doc, &ignored))
        return strings;
    const pugi::xml_node root = doc.document_element();
    // Cells refer to these strings by position, so each si adds one entry, even one without text:
    // the third has index 2.
    for (pugi::xml_node item = root.first_child(); item; item = item.next_sibling())
        if (CXmlNames::Is(item, "si"))
            strings.push_back(CXlsxCalculation::ItemText(item));
    return strings;
}

// A program that shows the stored values on opening, rather than recalculating, shows
// what the formulas give, not the 0 a template stores.
void CXlsxWorkbook::Calculate()
{
    std::vector<CXlsxCalculation::Sheet> sheets;
    // Sheets that are not worksheets, or cannot be parsed, are passed with their name and a null
    // pointer. The others are parsed now if they were not yet in use, so a save brings every
    // readable worksheet into memory.
    for (int i = 0; i < SheetCount(); ++i) {
        QString ignored; // a sheet that cannot be read is saved as it was; formulas reading it stay open
        sheets.push_back({m_sheets[size_t(i)].m_sName, IsWorksheet(i) ? Sheet(i, &ignored) : nullptr});
    }
    // Replaces the list left by the previous save.
    m_uncalculated = CXlsxCalculation::Run(sheets, SharedStrings());
}

// The calculation chain lists the cells that hold formulas; once a formula was
// replaced it is wrong, and the spreadsheet program rebuilds it when it is missing.
bool CXlsxWorkbook::DropCalcChain(CZipPackage* package, QString* error) const
{
    const QString relsPart = CXlsxRelations::PartFor(m_sWorkbookPart);
    const int relsIndex = package->Find(relsPart);
    CXlsxRelations relations;
    if (relsIndex < 0 || !relations.Parse(package->At(relsIndex).m_data, m_sWorkbookPart, error))
        return false;
    CXlsxRelations::Relation chain;
    // Without a chain there is nothing to drop, and that counts as success.
    if (!relations.FindByKind(QStringLiteral("calcChain"), &chain))
        return true;
    // Three places know the chain: the relationship, the part and the content type list. All are
    // cleared so that none refers to something that is gone.
    relations.RemoveKind(QStringLiteral("calcChain"));
    package->SetData(relsIndex, relations.Serialize());
    const int chainIndex = chain.m_sTarget.isEmpty() ? -1 : package->Find(chain.m_sTarget);
    if (chainIndex >= 0)
        package->Remove(chainIndex);

    // Looked up only after the removal above, and relsIndex is not used after it, so no index has
    // to survive a change to the list of parts.
    const int typesIndex = package->Find(QStringLiteral("[Content_Types].xml"));
    if (typesIndex < 0)
        return true;
    pugi::xml_document types;
    if (!CXmlPart::Parse(package->At(typesIndex).m_data, QStringLiteral("[Content_Types].xml"), &types, error))
        return false;
    // The content type list writes part names with a leading slash: xl/calcChain.xml appears there
    // as /xl/calcChain.xml.
    const QString partName = QLatin1Char('/') + chain.m_sTarget;
    pugi::xml_node root = types.document_element();
    for (pugi::xml_node node = root.first_child(); node;) {
        // Taken before the node may be removed, since a removed node no longer leads to its
        // sibling.
        const pugi::xml_node next = node.next_sibling();
        if (CXmlNames::Is(node, "Override")
            && QString::fromUtf8(node.attribute("PartName").value()).compare(partName, Qt::CaseInsensitive) == 0)
            root.remove_child(node);
        node = next;
    }
    package->SetData(typesIndex, CXmlPart::Serialize(types));
    return true;
}

bool CXlsxWorkbook::Save(const QString& path, QString* error)
{
    if (m_sWorkbookPart.isEmpty())
        return FailXlsxWorkbook(error, QStringLiteral("No workbook is loaded."));
    MarkFullCalculation();
    // Must come before the loop below: storing a formula's value can mark a sheet as modified that
    // no caller wrote to.
    Calculate();
    // Working on a copy keeps m_package as it was read, so a failed save can be repeated. The
    // edits stay in the sheets, which are serialized again on each save.
    CZipPackage package = m_package;
    bool droppedFormula = false;
    for (const SheetEntry& entry : m_sheets) {
        if (!entry.m_pSheet || !entry.m_pSheet->IsModified())
            continue;
        package.SetData(package.Find(entry.m_sPart), entry.m_pSheet->Serialize());
        droppedFormula = droppedFormula || entry.m_pSheet->HasDroppedFormula();
    }
    package.SetData(package.Find(m_sWorkbookPart), CXmlPart::Serialize(m_workbook));
    QString detail;
    // Only a write that replaced a formula makes the chain wrong; storing calculated values leaves
    // the set of formula cells as it was.
    if (droppedFormula && !DropCalcChain(&package, &detail))
        return FailXlsxWorkbook(error, QStringLiteral("%1 cannot be saved: %2").arg(path, detail));

    // The package is built completely in memory first, so an error here does not touch the file at
    // path.
    QByteArray bytes;
    if (!package.Write(&bytes, &detail))
        return FailXlsxWorkbook(error, QStringLiteral("%1 cannot be saved: %2").arg(path, detail));
    // As every other save: a pipe that nothing reads fails at once, and a killed save
    // leaves the previous workbook and no temporary file after the next save.
    try {
        FileWrite::Replace(path, bytes);
    } catch (const CFileException& e) {
        // The exception's detail is preferred; its general message serves when there is none.
        return FailXlsxWorkbook(error, QStringLiteral("%1 cannot be saved: %2")
                                           .arg(path, e.m_strDetail.isEmpty() ? e.GetErrorMessage() : e.m_strDetail));
    }
    return true;
}
