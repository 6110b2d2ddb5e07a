#pragma once
// The relationships part of one package part (xl/_rels/workbook.xml.rels).
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

class CXlsxRelations
{
public:
    struct Relation
    {
        QString m_sId;
        QString m_sKind;   // the last segment of the type: "worksheet", "officeDocument"
        QString m_sTarget; // the resolved part name, empty for external targets
    };

    // Reads the relationships of 'sourcePart' ("" for the package itself).
    bool Parse(const QByteArray& bytes, const QString& sourcePart, QString* error);
    bool FindById(const QString& id, Relation* relation) const;
    bool FindByKind(const QString& kind, Relation* relation) const;
    // Drops every relationship of that kind; returns how many went.
    int RemoveKind(const QString& kind);
    QByteArray Serialize() const;

    // "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" -> "_rels/.rels".
    static QString PartFor(const QString& sourcePart);
    // A target relative to its source part made into a part name; empty when it leaves the package.
    static QString Resolve(const QString& sourcePart, const QString& target);

private:
    Relation Read(const pugi::xml_node& node) const;

    pugi::xml_document m_doc;
    QString m_sSource;
};
