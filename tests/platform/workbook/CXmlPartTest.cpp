/*
 * Checks how CXmlPart turns the bytes of a part into a pugixml document and back. Two tests feed
 * it input it must turn down and look at both the returned flag and the error text. The last one
 * parses a small part, serializes it again and compares the bytes.
 */
#include "platform/workbook/CXmlPart.h"

#include <gtest/gtest.h>

namespace {

bool Parses(const QByteArray& xml, QString* error)
{
    pugi::xml_document doc;
    return CXmlPart::Parse(xml, QStringLiteral("xl/workbook.xml"), &doc, error);
}

TEST(CXmlPart, RefusesEveryDocumentTypeDeclaration)
{
    // The third case declares no entity, so the declaration alone must be enough for a refusal.
    const QByteArray cases[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"expanded\">]><a>&e;</a>",
        "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]><lolz>&lol2;</lolz>",
        "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"http://example.com/x\">]><a>&x;</a>",
    };
    for (const QByteArray& xml : cases) {
        QString error;
        EXPECT_FALSE(Parses(xml, &error)) << xml.constData();
        EXPECT_TRUE(error.contains(QStringLiteral("xl/workbook.xml"))) << error.toStdString();
    }
}

TEST(CXmlPart, RefusesMalformedOrEmptyXml)
{
    // A lone XML declaration counts as empty because no root element follows it; the last case
    // breaks off inside its closing tag.
    for (const QByteArray& xml : {QByteArray("<a><b></a>"), QByteArray(""), QByteArray("<?xml version=\"1.0\"?>"),
                                 QByteArray("<a>&undefined;</a")}) {
        QString error;
        EXPECT_FALSE(Parses(xml, &error)) << xml.constData();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(CXmlPart, WritesBackWhatItRead)
{
    // Whitespace outside the root element is the one thing not kept.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                           "<a xmlns:x=\"urn:x\">\n  <x:b c=\"1 &amp; 2\"> <!-- note --> </x:b>\n"
                           "  <t xml:space=\"preserve\">  two\nlines  </t>\n</a>";
    pugi::xml_document doc;
    QString error;
    // Stops here on failure, since comparing an unparsed document would say nothing.
    ASSERT_TRUE(CXmlPart::Parse(xml, QStringLiteral("part.xml"), &doc, &error)) << error.toStdString();
    EXPECT_EQ(CXmlPart::Serialize(doc).toStdString(), xml.toStdString());
}

} // namespace
