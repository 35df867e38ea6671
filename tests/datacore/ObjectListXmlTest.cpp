// The list's record in the object XML format: writing, reading into a list
// and building generic items from a list record.
#include "datacore/BasicObjectList.h"

#include "datacore/NetworkExceptions.h"
#include "platform/XmlDom.h"
#include "tests/datacore/TestLists.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the list's XML. The writing tests check the produced lines by index; the reading
// tests parse a text and hand its root element to the list. The factory is needed because reading
// makes the items from the type numbers in the records.
class ObjectListXmlTest : public testing::Test {
protected:
  void SetUp() override { InstallTestListFactory(); }

  // Reads the text's root element into the list.
  static void ReadInto(TBasicObjectList& list, const QByteArray& text, bool intoExistingItems) {
    Platform::TXmlDocument document;
    ASSERT_TRUE(document.Parse(text));
    list.ReadXmlElement(document.Root(), false, intoExistingItems);
  }
};

TEST_F(ObjectListXmlTest, AFreeStandingListWritesItsOwnDocument) {
  TTestLinesList lines(nullptr, 0);
  AddLines(lines, {"a", "b"});
  lines.GetItem(1)->Deleted = true;
  QStringList xml;
  lines.WriteXml(xml, false, false);
  // Three opening lines, five for each item (its record, three fields, the closing tag) and two
  // closing ones make 3 + 2 * 5 + 2 = 15. The second item's record therefore stands at index 8.
  ASSERT_EQ(xml.size(), 15);
  EXPECT_EQ(xml[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(xml[1], "<object>");
  EXPECT_EQ(xml[2], "<record listcount=\"2\" >");
  EXPECT_EQ(xml[3], "<record accessmode=\"1\" type=\"61\" id=\"0\" inserted=\"0\" deleted=\"0\" selected=\"0\" >");
  EXPECT_EQ(xml[4], "<fld column=\"611\" value=\"a\" />");
  // An item marked deleted is written too, with its flag, and is included in the listcount.
  EXPECT_EQ(xml[8], "<record accessmode=\"1\" type=\"61\" id=\"0\" inserted=\"0\" deleted=\"1\" selected=\"0\" >");
  EXPECT_EQ(xml[13], "</record>");
  EXPECT_EQ(xml[14], "</object>");

  xml.clear();
  lines.LinkColumn = 612;  // a list without parent keeps link column 0 from its constructor
  lines.ParentTypeColumn = 613;
  lines.WriteXml(xml, false, true);
  // The last argument adds the list's type and link columns, which a reader needs to rebuild the
  // list without knowing its class.
  EXPECT_EQ(xml[2], "<record listcount=\"2\" type=\"61\" linkcolumn=\"612\" parenttypecolumn=\"613\" >");
}

// Inside a document the list is one record among others, so it leaves out the XML header and the
// object element. Passing true as the second argument brings them back.
TEST_F(ObjectListXmlTest, AListWithAParentWritesOnlyItsRecord) {
  TTestDocument document;
  AddLines(*document.Lines, {"a"});
  QStringList xml;
  document.Lines->WriteXml(xml, false, false);
  EXPECT_EQ(xml.first(), "<record listcount=\"1\" >");
  EXPECT_EQ(xml.last(), "</record>");
  xml.clear();
  document.Lines->WriteXml(xml, true, false);
  EXPECT_EQ(xml[1], "<object>");
}

// Round trip through text: the ampersand must be escaped on writing and restored on reading, and
// the lines read replace the target's old one.
TEST_F(ObjectListXmlTest, ADocumentReadsBackWithItsLines) {
  TTestDocument source;
  source.Id = 4;
  source.Title = QStringLiteral("doc");
  AddLines(*source.Lines, {"a & b", "c"});
  source.Lines->GetItem(1)->Id = 9;
  QStringList xml;
  source.WriteXml(xml, false, false);

  TTestDocument target;
  AddLines(*target.Lines, {"old"});
  ASSERT_TRUE(target.ReadXmlText(xml.join(u'\n').toUtf8(), false));
  EXPECT_EQ(QString(target.Title), "doc");
  EXPECT_EQ(Names(*target.Lines), QStringList({"a & b", "c"}));
  EXPECT_EQ(target.Lines->GetItem(1)->Id, 9u);
  EXPECT_EQ(target.Lines->GetSubObjectCount(), 2) << "the former line is released";
}

// With intoExistingItems the records are matched to the items by position, so one record for two
// items is refused as a whole. When the counts agree, the objects stay and take over the values
// and the ids.
TEST_F(ObjectListXmlTest, ReadingIntoExistingItemsNeedsOneRecordPerItem) {
  TTestLinesList lines(nullptr, 0);
  AddLines(lines, {"a", "b"});
  const QByteArray one = R"(<record listcount="1"><record type="61" id="3"><fld column="611" value="x"/></record></record>)";
  ReadInto(lines, one, true);
  EXPECT_EQ(Names(lines), QStringList({"a", "b"})) << "nothing is read when the counts differ";

  const QByteArray two =
      R"(<record listcount="2"><record type="61" id="3"><fld column="611" value="x"/></record>)"
      R"(<record type="61" id="4"><fld column="611" value="y"/></record></record>)";
  TTestLine* first = lines.GetItem(0);
  ReadInto(lines, two, true);
  EXPECT_EQ(Names(lines), QStringList({"x", "y"}));
  EXPECT_EQ(lines.GetItem(0), first);
  EXPECT_EQ(first->Id, 3u);
}

TEST_F(ObjectListXmlTest, AListOfAnyTypeMakesItemsByTheRecordsType) {
  TBasicObjectList anything(TBasicObjectList::AnyType, nullptr, 0, 0);
  ReadInto(anything, R"(<record><record type="61" id="3"><fld column="611" value="x"/></record><other/></record>)",
           false);
  // The element that is not a record is passed over without an error.
  ASSERT_EQ(anything.GetCount(), 1);
  EXPECT_EQ(Names(anything), QStringList({"x"}));

  EXPECT_THROW(ReadInto(anything, R"(<record><record id="3"/></record>)", false), Network::EInvalidResponse);
  // The former item is already gone although the read failed: the list is emptied before the first
  // record is read. A record without a type cannot be made into an item here.
  EXPECT_EQ(anything.GetCount(), 0);
  EXPECT_THROW(ReadInto(anything, R"(<record><record type="61" id="1"/><record type="999" id="2"/></record>)", false),
               Network::EInvalidResponse);
  // No factory makes type 999, but the line from the record before it was already added.
  EXPECT_EQ(anything.GetCount(), 1) << "the records read before stay";
}

// The reader knows no classes here and builds everything from the record attributes. The nested
// record becomes a TBasicObjectList with the type and link columns it names, and its items get
// their properties from the field elements.
TEST_F(ObjectListXmlTest, AListRecordBuildsGenericItems) {
  const QByteArray text =
      R"(<object><record type="62" id="4"><fld column="621" value="doc" type="6"/>)"
      R"(<record listcount="2" type="61" linkcolumn="612" parenttypecolumn="613">)"
      R"(<record type="61" id="8" linkcolumn="0"><fld column="611" value="a" type="6"/></record>)"
      R"(<record type="61" id="9"><fld column="611" value="b" type="6"/></record>)"
      R"(</record></record></object>)";
  TBasicDataObject generic(0, nullptr, 0, false);
  ASSERT_TRUE(generic.ReadXmlTreeText(text));
  ASSERT_EQ(generic.GetSubObjectCount(), 1);
  auto* list = dynamic_cast<TBasicObjectList*>(generic.GetSubObject(0));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->TypeId, 61);
  EXPECT_EQ(list->LinkColumn, 612);
  EXPECT_EQ(list->ParentTypeColumn, 613u);
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetItem(1)->Id, 9u);
  EXPECT_EQ(list->GetItem(1)->FindProperty(611)->AsString(), "b");
  EXPECT_EQ(list->GetItem(1)->Parent, list);

  TBasicObjectList untyped(0, nullptr, 0, 0);
  Platform::TXmlDocument document;
  ASSERT_TRUE(document.Parse(R"(<record listcount="0"/>)"));
  // The list has type 0 and the record names none, so there is no type left to give the list.
  EXPECT_THROW(untyped.ReadXmlTree(document.Root()), Network::EInvalidResponse);
}

}  // namespace
