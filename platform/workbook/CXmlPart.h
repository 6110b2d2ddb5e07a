#pragma once
// Parsing and writing of the XML parts of a package, with no document type
// declarations (and so no entity definitions) accepted.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

class CXmlPart
{
public:
    // Parses a part; fails with a message naming the part on malformed XML or a DOCTYPE.
    static bool Parse(const QByteArray& bytes, const QString& partName, pugi::xml_document* doc, QString* error);
    // Writes a parsed part back, keeping its declaration and its whitespace.
    static QByteArray Serialize(const pugi::xml_document& doc);
};
