/*
 * Parses small XML texts and reads them back through element and attribute handles, and decodes
 * character references on their own. The document gives the root, from which the tests walk to
 * child elements, attributes and content items. A step that finds nothing gives a handle that
 * tests false, and such a handle can still be asked for names, values and counts.
 */
#include "platform/XmlDom.h"

#include <gtest/gtest.h>

using Platform::DecodeXmlReferences;
using Platform::TXmlDocument;
using Platform::TXmlElement;

namespace {

struct TDecodeCase {
  const char* Name;
  const char* Raw;
  QByteArray Decoded;
};

// References decode to UTF-8: &#261; becomes the two bytes C4 85. What cannot be decoded comes
// back as written; &#00000000065; would be the letter A, but its long run of zeros keeps it
// unchanged.
const TDecodeCase DecodeCases[] = {
  {"Plain", "abc", "abc"},
  {"NamedFive", "&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
  {"DecimalAndHex", "a&#10;b&#x9;c&#13;", "a\nb\tc\r"},
  {"MultiByte", "&#261;&#x1F600;", "\xC4\x85\xF0\x9F\x98\x80"},
  {"UnknownStays", "&nbsp;&foo", "&nbsp;&foo"},
  {"MalformedStays", "&#;&#x;&#12a;&#xZZ;", "&#;&#x;&#12a;&#xZZ;"},
  {"ForbiddenCodePointsStay", "&#0;&#xD800;&#x110000;", "&#0;&#xD800;&#x110000;"},
  {"TooLongForAReference", "&#00000000065;", "&#00000000065;"},
  {"LoneAmpersand", "a & b", "a & b"},
};

TEST(XmlReferences, DecodeTable) {
  for (const TDecodeCase& row : DecodeCases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(DecodeXmlReferences(row.Raw), row.Decoded);
  }
}

TEST(XmlDocument, RejectsTextsThatAreNoDocument) {
  TXmlDocument document;
  // A successful parse comes first, so that the first failure below has a document to drop.
  ASSERT_TRUE(document.Parse("<a/>"));
  for (const char* text : {"", "not xml", "<a>", "<a></b>", "<?xml version=\"1.0\"?>"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(document.Parse(text));
    // A failed parse leaves no earlier document behind.
    EXPECT_FALSE(document.Root());
  }
}

TEST(XmlDocument, WalksChildElementsAndSkipsOtherNodes) {
  TXmlDocument document;
  ASSERT_TRUE(document.Parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<object type=\"21\"><!-- note -->text<record id=\"4\"/>\n<fld/><?pi x?></object>"));
  const TXmlElement root = document.Root();
  EXPECT_EQ(root.Name(), "object");
  // Only the two elements count; the comment, the text, the line break and the processing
  // instruction take no index.
  EXPECT_EQ(root.ChildElementCount(), 2);
  EXPECT_EQ(root.ChildElement(0).Name(), "record");
  EXPECT_EQ(root.ChildElement(1).Name(), "fld");
  EXPECT_FALSE(root.ChildElement(2));
  EXPECT_FALSE(root.ChildElement(-1));
  EXPECT_EQ(root.FirstChildElement().NextSiblingElement().Name(), "fld");
  EXPECT_FALSE(root.FirstChildElement().NextSiblingElement().NextSiblingElement());
  EXPECT_EQ(root.Attribute("type").Value(), "21");
  EXPECT_TRUE(root.HasAttribute("type"));
  EXPECT_FALSE(root.HasAttribute("Type"));
  EXPECT_EQ(root.ChildElement(0).Attribute("id").Name(), "id");
}

// Lookups can be chained without a check at each step, since a null handle passes its emptiness
// on.
TEST(XmlDocument, NullHandlesAnswerEmpty) {
  const TXmlElement none;
  EXPECT_EQ(none.Name(), "");
  EXPECT_FALSE(none.Attribute("x"));
  EXPECT_EQ(none.Attribute("x").Value(), "");
  EXPECT_EQ(none.ChildElementCount(), 0);
  EXPECT_EQ(none.ContentCount(), 0);
  EXPECT_EQ(none.ContentText(0), "");
}

// Values keep their references until asked for, so both forms are at hand; raw
// line breaks and tabs in an attribute are spaces, as XML has it, while the
// references of line breaks and tabs survive.
TEST(XmlDocument, AttributeValuesDecodedOrAsWritten) {
  TXmlDocument document;
  ASSERT_TRUE(document.Parse("<a v=\"&lt;x&gt; &amp;amp;\" w=\"1&#13;&#10;2&#9;3\" r=\"1\r\n2\t3\" u=\"\xC5\xBC\"/>"));
  const TXmlElement a = document.Root();
  // References are decoded once: "&amp;amp;" gives "&amp;", not a bare "&".
  EXPECT_EQ(a.Attribute("v").Value(), "<x> &amp;");
  EXPECT_EQ(a.Attribute("v").Value(true), "&lt;x&gt; &amp;amp;");
  EXPECT_EQ(a.Attribute("w").Value(), "1\r\n2\t3");
  // CR LF counts as one line break and so becomes one space, not two.
  EXPECT_EQ(a.Attribute("r").Value(), "1 2 3");
  EXPECT_EQ(a.Attribute("u").Value(), "\xC5\xBC");
}

TEST(XmlDocument, ContentItemsAreTextAndCData) {
  TXmlDocument document;
  ASSERT_TRUE(document.Parse("<a>one &amp; two<b/>  \n  <![CDATA[x &amp; <y>]]><c>in c</c>line\r\nbreak</a>"));
  const TXmlElement a = document.Root();
  // The white space between <b/> and the CDATA section is no item, and "in c" belongs to the child
  // element. That leaves the first text, the CDATA section and the last text.
  ASSERT_EQ(a.ContentCount(), 3);
  EXPECT_EQ(a.ContentText(0), "one & two");
  EXPECT_EQ(a.ContentText(0, true), "one &amp; two");
  // References inside CDATA are plain characters, so "&amp;" stays as it is even in the decoded
  // form.
  EXPECT_EQ(a.ContentText(1), "x &amp; <y>");
  EXPECT_EQ(a.ContentText(2), "line\nbreak");
  EXPECT_EQ(a.ContentText(3), "");
  EXPECT_EQ(a.ChildElement(0).ContentCount(), 0);
}

TEST(XmlDocument, LongValuesComeBackWhole) {
  const QByteArray value(100000, 'v');
  TXmlDocument document;
  // The reference at the end makes the attribute value go through decoding at full length, while
  // the content has nothing to decode.
  ASSERT_TRUE(document.Parse("<a v=\"" + value + "&amp;\">" + value + "</a>"));
  EXPECT_EQ(document.Root().Attribute("v").Value(), value + "&");
  EXPECT_EQ(document.Root().ContentText(0), value);
}

}  // namespace
