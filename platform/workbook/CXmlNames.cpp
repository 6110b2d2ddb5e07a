/*
 * Finds XML elements by local name, so that x:row and row are treated alike. Is and Child ignore
 * the namespace, Qualified builds names for new elements with the prefix of an existing one, and
 * only RelationshipId resolves a prefix to its namespace.
 */
#include "platform/workbook/CXmlNames.h"

#include <cstring>

namespace {

bool IsRelationshipsNamespace(const char* uri)
{
    // The transitional and the strict form of the standard use different addresses for the same
    // namespace.
    return std::strcmp(uri, "http://schemas.openxmlformats.org/officeDocument/2006/relationships") == 0
        || std::strcmp(uri, "http://purl.oclc.org/ooxml/officeDocument/relationships") == 0;
}

// The namespace a prefix stands for at a node, looked up through its ancestors.
const char* NamespaceOf(pugi::xml_node node, const std::string& prefix)
{
    const std::string declaration = "xmlns:" + prefix;
    // The nearest declaration wins, as XML scoping requires; an undeclared prefix gives an empty
    // string.
    for (; node; node = node.parent()) {
        if (node.type() != pugi::node_element)
            continue;
        if (pugi::xml_attribute attr = node.attribute(declaration.c_str()))
            return attr.value();
    }
    return "";
}

} // namespace

const char* CXmlNames::LocalName(const char* qualifiedName)
{
    const char* colon = std::strchr(qualifiedName, ':');
    return colon ? colon + 1 : qualifiedName;
}

bool CXmlNames::Is(const pugi::xml_node& node, const char* localName)
{
    return node.type() == pugi::node_element && std::strcmp(LocalName(node.name()), localName) == 0;
}

pugi::xml_node CXmlNames::Child(const pugi::xml_node& parent, const char* localName)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (Is(child, localName))
            return child;
    return {};
}

std::string CXmlNames::Qualified(const pugi::xml_node& like, const char* localName)
{
    const char* name = like.name();
    const char* colon = std::strchr(name, ':');
    if (!colon)
        return localName;
    // The length includes the colon: x:worksheet and row give x:row.
    return std::string(name, size_t(colon - name + 1)) + localName;
}

pugi::xml_attribute CXmlNames::RelationshipId(const pugi::xml_node& node)
{
    for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute()) {
        const char* name = attr.name();
        const char* colon = std::strchr(name, ':');
        if (!colon || std::strcmp(colon + 1, "id") != 0)
            continue;
        const std::string prefix(name, size_t(colon - name));
        // The prefix is free to choose, so its namespace decides, not the usual letter r.
        if (prefix != "xmlns" && IsRelationshipsNamespace(NamespaceOf(node, prefix)))
            return attr;
    }
    return {};
}
