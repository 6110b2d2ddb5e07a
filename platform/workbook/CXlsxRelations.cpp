/*
 * Reads a relationships part, answers lookups in it and writes it back after removals. Parse keeps
 * the XML document and the name of the source part; the lookups walk that document and build each
 * Relation afresh, resolving its target against the source. Parse has to come first: before it the
 * document is empty and nothing is found. RemoveKind edits the same document, so later lookups and
 * Serialize reflect it.
 */
#include "platform/workbook/CXlsxRelations.h"

#include "platform/workbook/CXmlNames.h"
#include "platform/workbook/CXmlPart.h"

#include <QStringList>
#include <QUrl>

#include <vector>

bool CXlsxRelations::Parse(const QByteArray& bytes, const QString& sourcePart, QString* error)
{
    m_sSource = sourcePart;
    if (!CXmlPart::Parse(bytes, PartFor(sourcePart), &m_doc, error))
        return false;
    if (!CXmlNames::Is(m_doc.document_element(), "Relationships")) {
        if (error)
            *error = QStringLiteral("The part %1 holds no relationships.").arg(PartFor(sourcePart));
        return false;
    }
    return true;
}

CXlsxRelations::Relation CXlsxRelations::Read(const pugi::xml_node& node) const
{
    Relation relation;
    relation.m_sId = QString::fromUtf8(node.attribute("Id").value());
    const QString type = QString::fromUtf8(node.attribute("Type").value());
    // A type ending in "/worksheet" gives "worksheet"; without a slash lastIndexOf gives -1 and
    // the whole type is kept.
    relation.m_sKind = type.mid(type.lastIndexOf(QLatin1Char('/')) + 1);
    // A missing TargetMode counts as internal.
    if (QString::fromUtf8(node.attribute("TargetMode").value()).compare(QLatin1String("External"), Qt::CaseInsensitive) != 0)
        relation.m_sTarget = Resolve(m_sSource, QString::fromUtf8(node.attribute("Target").value()));
    return relation;
}

bool CXlsxRelations::FindById(const QString& id, Relation* relation) const
{
    for (pugi::xml_node node = m_doc.document_element().first_child(); node; node = node.next_sibling()) {
        if (CXmlNames::Is(node, "Relationship") && QString::fromUtf8(node.attribute("Id").value()) == id) {
            *relation = Read(node);
            return true;
        }
    }
    return false;
}

// The first match in document order wins. It may be an external one, so a caller can get true with
// an empty target.
bool CXlsxRelations::FindByKind(const QString& kind, Relation* relation) const
{
    for (pugi::xml_node node = m_doc.document_element().first_child(); node; node = node.next_sibling()) {
        if (!CXmlNames::Is(node, "Relationship"))
            continue;
        const Relation candidate = Read(node);
        if (candidate.m_sKind == kind) {
            *relation = candidate;
            return true;
        }
    }
    return false;
}

int CXlsxRelations::RemoveKind(const QString& kind)
{
    // Nodes are gathered first, because removing one inside the loop would destroy the node that
    // next_sibling starts from.
    std::vector<pugi::xml_node> doomed;
    pugi::xml_node root = m_doc.document_element();
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling())
        if (CXmlNames::Is(node, "Relationship") && Read(node).m_sKind == kind)
            doomed.push_back(node);
    for (const pugi::xml_node& node : doomed)
        root.remove_child(node);
    return int(doomed.size());
}

QByteArray CXlsxRelations::Serialize() const
{
    return CXmlPart::Serialize(m_doc);
}

QString CXlsxRelations::PartFor(const QString& sourcePart)
{
    // Without a slash the position is -1, so the folder is empty and the whole name is kept.
    const int slash = sourcePart.lastIndexOf(QLatin1Char('/'));
    return sourcePart.left(slash + 1) + QStringLiteral("_rels/") + sourcePart.mid(slash + 1) + QStringLiteral(".rels");
}

QString CXlsxRelations::Resolve(const QString& sourcePart, const QString& target)
{
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    const int query = path.indexOf(QLatin1Char('#'));
    if (query >= 0)
        path.truncate(query);
    QStringList segments;
    // From xl/worksheets/sheet1.xml, "../drawings/drawing1.xml" starts with [xl, worksheets],
    // drops worksheets and gives xl/drawings/drawing1.xml. A target with a leading slash starts at
    // the package root instead.
    if (!path.startsWith(QLatin1Char('/'))) {
        segments = sourcePart.split(QLatin1Char('/'));
        segments.removeLast(); // the source's own file name
    }
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (segments.isEmpty())
                return {};
            segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    return segments.join(QLatin1Char('/'));
}
