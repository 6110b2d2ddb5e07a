/*
 * Turns the bytes of a package part into a pugixml tree that has passed a few checks, and such a
 * tree back into UTF-8 bytes that agree with the encoding its declaration names.
 */
#include "platform/workbook/CXmlPart.h"

#include <cstring>

namespace {

struct ByteWriter : pugi::xml_writer
{
    QByteArray m_bytes;
    void write(const void* data, size_t size) override
    {
        m_bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

bool FailXmlPart(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool CXmlPart::Parse(const QByteArray& bytes, const QString& partName, pugi::xml_document* doc, QString* error)
{
    // Keep the prolog and all whitespace text so a rewritten part differs only where it was changed.
    const unsigned options = pugi::parse_full | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result result = doc->load_buffer(bytes.constData(), size_t(bytes.size()), options);
    if (!result)
        return FailXmlPart(error, QStringLiteral("The part %1 is not well-formed XML (%2 at byte %3).")
                               .arg(partName, QString::fromUtf8(result.description()))
                               .arg(qint64(result.offset)));
    // A doctype appears as a node only because parse_full includes parse_doctype; without that
    // flag pugixml would skip it and this loop would find nothing to refuse.
    for (pugi::xml_node node = doc->first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype)
            return FailXmlPart(error, QStringLiteral("The part %1 holds a document type declaration; "
                                              "entity definitions are not accepted.").arg(partName));
    }
    if (!doc->document_element())
        return FailXmlPart(error, QStringLiteral("The part %1 holds no XML element.").arg(partName));
    // The part is written back as UTF-8 whatever it was read as.
    for (pugi::xml_node node = doc->first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_declaration)
            continue;
        // A declaration without an encoding stays as it is, since XML then assumes UTF-8. "utf-8"
        // also stays, while "UTF-16" becomes "UTF-8".
        pugi::xml_attribute encoding = node.attribute("encoding");
        if (encoding && qstricmp(encoding.value(), "UTF-8") != 0)
            encoding.set_value("UTF-8");
    }
    return true;
}

QByteArray CXmlPart::Serialize(const pugi::xml_document& doc)
{
    ByteWriter writer;
    // format_raw adds no indentation to the whitespace that Parse kept. format_no_declaration only
    // stops pugixml from adding a declaration of its own; one held in the tree is still written.
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.m_bytes;
}
