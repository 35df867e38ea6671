#include "foundation/XmlHelpers.h"

#include <gtest/gtest.h>

using Platform::TXmlDocument;

namespace {

TEST(XmlHelpers, ContentText) {
  TXmlDocument document;
  ASSERT_TRUE(document.Parse("<r><empty/><amp>a &amp; b</amp></r>"));
  EXPECT_EQ(XmlContentText(document.Root().ChildElement(0), 0), "");
  EXPECT_EQ(XmlContentText(document.Root().ChildElement(1), 0), "a & b");
  EXPECT_EQ(XmlElementName(document.Root().ChildElement(1)), "amp");
}

TEST(XmlHelpers, VariableValueDecodedUnlessAsked) {
  TXmlDocument document;
  ASSERT_TRUE(document.Parse("<r v=\"&lt;x&gt;\"/>"));
  EXPECT_EQ(XmlVariableValue(document.Root().Attribute("v"), false), "<x>");
  EXPECT_EQ(XmlVariableValue(document.Root().Attribute("v"), true), "&lt;x&gt;");
}

// Around the size of the scratch buffer short texts once went through: both
// lengths come back whole, and each result is a string of its own.
TEST(XmlHelpers, ValuesAroundTenKilobytesComeBackWhole) {
  for (const qsizetype length : {10238, 10239, 10240}) {
    SCOPED_TRACE(length);
    const QByteArray value(length, 'x');
    TXmlDocument document;
    ASSERT_TRUE(document.Parse("<r v=\"" + value + "\">" + value + "</r>"));
    const QByteArray attribute = XmlVariableValue(document.Root().Attribute("v"), false);
    const QByteArray content = XmlContentText(document.Root(), 0);
    const QByteArray name = XmlElementName(document.Root());
    EXPECT_EQ(attribute, value);
    EXPECT_EQ(content, value);
    EXPECT_EQ(name, "r");
  }
}

}  // namespace
