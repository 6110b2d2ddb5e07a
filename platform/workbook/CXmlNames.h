#pragma once
// Element names of package XML compared by their local part, so parts written
// with a namespace prefix ("x:row") read the same as those without.
#include <pugixml.hpp>
#include <string>

class CXmlNames
{
public:
    static const char* LocalName(const char* qualifiedName);
    static bool Is(const pugi::xml_node& node, const char* localName);
    // First child element with that local name, or an empty node.
    static pugi::xml_node Child(const pugi::xml_node& parent, const char* localName);
    // The local name with the prefix that 'like' carries ("x:c" beside "x:row").
    static std::string Qualified(const pugi::xml_node& like, const char* localName);
    // The relationship id of an element (r:id) whatever prefix names the relationships namespace.
    static pugi::xml_attribute RelationshipId(const pugi::xml_node& node);
};
