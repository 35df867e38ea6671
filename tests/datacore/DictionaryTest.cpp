// Dictionary entries, dictionaries, their flag texts and records, and the
// memo dictionary entry.
#include "datacore/Dictionary.h"

#include "datacore/DataObjectFactory.h"
#include "datacore/MemoDictItem.h"
#include "tests/datacore/FakeServer.h"
#include "tests/datacore/TestLists.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds an entry the way a filled dictionary holds it, with the text in column 173. A number of 0
// leaves NumberColumn at 0, which means the entry has no number field. The dictionary keeps the
// entry; the returned pointer is only for further changes.
TDictionaryItem* AddEntry(TDictionary& dictionary, std::uint32_t id, const QString& text, std::uint32_t number = 0) {
  TDictionaryItem* entry = dictionary.AddNewItem();
  entry->Id = id;
  entry->Text = text;
  entry->TextColumn = 173;
  entry->Number = number;
  entry->NumberColumn = number != 0 ? 172 : 0;
  return entry;
}

TEST(DictionaryItemTest, PresentsItselfAsTheColumnsItMirrors) {
  TDictionaryItem entry(11);
  entry.Text = QStringLiteral("uwagi");
  entry.TextColumn = 173;
  std::vector<TBasicDataObject::TDBField> fields;
  entry.GetDBFields(fields);
  // NumberColumn is still 0, so only the text is listed. Once it is set to 172, the number follows
  // as the second field.
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].Column, 173);
  EXPECT_EQ(fields[0].Value, "uwagi");

  entry.Number = 4;
  entry.NumberColumn = 172;
  fields.clear();
  entry.GetDBFields(fields);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[1].Column, 172);
  EXPECT_EQ(fields[1].Value, "4");

  // Values are matched by column, not by place in the list; column 5 is neither of the entry's two
  // columns and is ignored.
  entry.SetDBFields({{172, "9", 0}, {173, "nowy", 0}, {5, "x", 0}});
  EXPECT_EQ(entry.Number, 9u);
  EXPECT_EQ(entry.Text, "nowy");

  entry.NumberColumn = 173;  // both columns equal: the text wins
  entry.SetDBFields({{173, "7", 0}});
  EXPECT_EQ(entry.Text, "7");
  EXPECT_EQ(entry.Number, 9u);
}

TEST(DictionaryItemTest, StoresItselfThroughTheRequestRoad) {
  // The constructor installs the fake as the program's server, so it has to exist before Insert is
  // called.
  TFakeServer server;
  TDictionaryItem entry(11);
  entry.Text = QStringLiteral("a < b");
  entry.TextColumn = 173;
  entry.Number = 3;
  entry.NumberColumn = 172;
  EXPECT_EQ(entry.Insert(nullptr, nullptr), 100u);
  // The fake gives out 100 as its first id. The text is stored as typed, without any markup
  // escapes.
  EXPECT_EQ(server.Store.at({11, 100}), (TFakeServer::TValues{{172, "3"}, {173, "a < b"}}));
}

TEST(DictionaryItemTest, AssignCopiesTheEntryButNotItsTypeOrSource) {
  TDictionaryItem source(11);
  source.Id = 5;
  source.Text = QStringLiteral("tekst");
  source.TextColumn = 173;
  source.Number = 2;
  source.NumberColumn = 172;
  source.Inserted = true;
  source.Selected = true;
  TDictionaryItem target(12);
  // Serves first as an arbitrary Source to be kept, and further down as an object of another type
  // that both copy methods refuse.
  TTestLine line;
  target.Source = &line;
  ASSERT_TRUE(target.Assign(&source, false));
  EXPECT_EQ(target.TypeId, 12);
  EXPECT_EQ(target.Source, &line);
  EXPECT_EQ(target.Id, 5u);
  EXPECT_EQ(target.Text, "tekst");
  EXPECT_EQ(target.Number, 2u);
  EXPECT_EQ(target.NumberColumn, 172);
  EXPECT_TRUE(target.Inserted);
  EXPECT_FALSE(target.Selected);

  // Unlike Assign, this drops the source's id 5 and its Inserted flag, so the copy counts as not
  // yet stored.
  ASSERT_TRUE(target.AssignAsNew(&source, false));
  EXPECT_EQ(target.Id, 0u);
  EXPECT_FALSE(target.Inserted || target.Deleted);
  EXPECT_EQ(target.Text, "tekst");

  EXPECT_FALSE(target.Assign(&line, false));
  EXPECT_FALSE(target.AssignAsNew(&line, false));
  EXPECT_EQ(target.Text, "tekst");
}

TEST(DictionaryItemTest, WritesARemarksRecord) {
  TDictionaryItem entry(11);
  entry.Id = 3;
  entry.Text = QStringLiteral("a<b & ł");
  // Column 500 and the unset NumberColumn are there to show that the record ignores them: it is
  // written with 172 and 173 whatever columns the entry mirrors.
  entry.TextColumn = 500;
  entry.Number = 7;
  entry.Deleted = true;
  QStringList lines;
  entry.WriteXml(lines, true, true);
  EXPECT_EQ(lines, QStringList({"<record accessmode=\"1\" type=\"11\" id=\"3\" inserted=\"0\" deleted=\"1\" >",
                                "<fld column=\"172\" value=\"7\" />",
                                "<fld column=\"173\" value=\"a&lt;b &amp; ł\" />", "</record>"}));
  // Reading reports success but takes nothing over: the id stays 3, not 9.
  EXPECT_TRUE(entry.ReadXmlText("<object><record type=\"11\" id=\"9\"/></object>", false));
  EXPECT_EQ(entry.Id, 3u);
}

TEST(DictionaryItemTest, ItsStreamRecordIsItsIdAlone) {
  TDictionaryItem entry(11);
  entry.Id = 7;
  entry.Text = QStringLiteral("x");
  QByteArray bytes;
  QBuffer stream(&bytes);
  stream.open(QIODevice::WriteOnly);
  entry.WriteToStream(&stream);
  // The id 7 is written as four bytes, lowest first; the text is not part of the record.
  EXPECT_EQ(bytes, QByteArray::fromHex("07000000"));
}

// One row for GetFlagsText: the mask, the entries as pairs of id and text, and the joined text
// expected from them.
struct TFlagsCase {
  std::uint32_t Mask;
  std::vector<std::pair<std::uint32_t, QString>> Entries;
  QString Expected;
};

// An entry's id is the value of its bit, not the bit's number. Mask 5 is 1 + 4, so it picks the
// entries with ids 1 and 4 and joins their texts with a semicolon. The row with 0x80000000 covers
// the highest of the 32 bits.
TEST(DictionaryTest, FlagsTextJoinsTheTextsOfTheSetBits) {
  const TFlagsCase cases[] = {
      {5, {{1, "A"}, {4, "B"}}, "A;B"},
      {5, {{4, "B"}}, "B"},                      // the entry of bit 0 is missing
      {5, {{1, "A"}, {2, "C"}, {4, "B"}}, "A;B"},  // bit 1 is not set
      {5, {{1, ""}, {4, "B"}}, "B"},               // an empty text is left out
      {0, {{1, "A"}}, ""},
      {0x80000001u, {{1, "A"}, {0x80000000u, "Z"}}, "A;Z"},
  };
  for (const TFlagsCase& c : cases) {
    // A new dictionary for every row, so that entries of an earlier mask cannot add to the text.
    TDictionary dictionary(11);
    for (const auto& [id, text] : c.Entries) {
      AddEntry(dictionary, id, text);
    }
    EXPECT_EQ(dictionary.GetFlagsText(c.Mask), c.Expected) << c.Mask;
  }
}

TEST(DictionaryTest, EntriesAreFoundByIdAndPosition) {
  TDictionary dictionary(11);
  AddEntry(dictionary, 4, QStringLiteral("cztery"));
  TDictionaryItem* entry = dictionary.GetItemAt(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Parent, &dictionary);
  EXPECT_FALSE(entry->Inserted);
  EXPECT_EQ(entry->TypeId, 11);
  // A position past the end gives null, and an unknown id gives an empty text, so neither lookup
  // needs a check beforehand.
  EXPECT_EQ(dictionary.GetItemAt(1), nullptr);
  EXPECT_TRUE(dictionary.HasItemId(4));
  EXPECT_FALSE(dictionary.HasItemId(5));
  EXPECT_EQ(dictionary.GetItemText(4), "cztery");
  EXPECT_EQ(dictionary.GetItemText(5), "");

  // The entry is a local variable; it is refused because its type 12 differs from the dictionary's
  // 11, and the dictionary never takes hold of it.
  TDictionaryItem stranger(12);
  dictionary.AddItem(&stranger);
  EXPECT_EQ(dictionary.GetCount(), 1) << "an entry of another type is not added";
}

TEST(DictionaryTest, CopiesTakeEveryEntryAsThisDictionarysType) {
  TDictionary source(11);
  AddEntry(source, 1, QStringLiteral("a"), 3);
  // One entry is deleted and one inserted, to show that Assign copies both flags while AssignAsNew
  // clears them and still copies the deleted entry.
  AddEntry(source, 2, QStringLiteral("b"))->Deleted = true;
  AddEntry(source, 4, QStringLiteral("c"))->Inserted = true;

  TDictionary copy(12);
  AddEntry(copy, 9, QStringLiteral("old"));
  ASSERT_TRUE(copy.Assign(&source, false));
  ASSERT_EQ(copy.GetCount(), 3);
  // The sub-object count would be 4 if the entry with id 9 had only been dropped from the list.
  EXPECT_EQ(copy.GetSubObjectCount(), 3) << "the former entries are released";
  EXPECT_EQ(copy.GetItemAt(1)->TypeId, 12);
  EXPECT_EQ(copy.GetItemAt(1)->Id, 2u);
  EXPECT_TRUE(copy.GetItemAt(1)->Deleted);
  EXPECT_TRUE(copy.GetItemAt(2)->Inserted);

  TDictionary fresh(11);
  ASSERT_TRUE(fresh.AssignAsNew(&source, false));
  ASSERT_EQ(fresh.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const TDictionaryItem* entry = fresh.GetItemAt(i);
    EXPECT_EQ(entry->TypeId, 11);
    // Every id becomes 0, so the ids 1, 2 and 4 are lost, while texts, numbers and the order of
    // the entries are kept.
    EXPECT_EQ(entry->Id, 0u);
    EXPECT_FALSE(entry->Inserted || entry->Deleted);
    EXPECT_EQ(entry->Text, source.GetItemAt(i)->Text);
    EXPECT_EQ(entry->TextColumn, 173);
    EXPECT_EQ(entry->Number, source.GetItemAt(i)->Number);
  }

  // A list of another kind is refused before anything is released, so the three copied entries
  // remain.
  TTestLinesList lines(nullptr, 0);
  EXPECT_FALSE(copy.Assign(&lines, false));
  EXPECT_FALSE(copy.AssignAsNew(&lines, false));
  EXPECT_EQ(copy.GetCount(), 3);
}

TEST(MemoDictItemTest, DeclaresItsCategoryAndText) {
  // CreateDataObject needs a registered default factory, even for the memo entry.
  InstallTestListFactory();
  std::unique_ptr<TBasicDataObject> made(CreateDataObject(TMemoDictItem::TypeNumber, false));
  auto* entry = dynamic_cast<TMemoDictItem*>(made.get());
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->GetPropertyCount(), 2);
  // The order of the properties is part of the check: the category in column 172 comes first, the
  // text in 173 second.
  EXPECT_EQ(entry->GetProperty(0)->ColumnId, 172);
  EXPECT_EQ(entry->GetProperty(0)->GetTypeCode(), 3);
  EXPECT_EQ(entry->GetProperty(1)->ColumnId, 173);
  EXPECT_EQ(entry->GetProperty(1)->GetTypeCode(), 10);
  EXPECT_EQ(entry->Category, 0u);
  EXPECT_EQ(QString(entry->Text), "");
  EXPECT_TRUE(entry->GetProperty(0)->GetVersion().isEmpty());
  EXPECT_TRUE(entry->GetProperty(1)->GetVersion().isEmpty());
}

}  // namespace
