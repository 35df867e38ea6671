// Public dictionaries and lists: loaded once on first use, dropped together
// when the server's meta marks say that shared data changed, and loaded again
// on the next use; languages of multi-lingual dictionaries.
#include "datacore/PublicDictionary.h"

#include "tests/datacore/FakeServer.h"
#include "tests/datacore/TestLists.h"

#include <gtest/gtest.h>

namespace {

// The dictionaries of these tests all run this query, so Selects can count their loads by one log
// entry.
constexpr std::uint32_t QueryId = 31;

class PublicDictionaryTest : public testing::Test {
protected:
  // Rows are written as id, text, English text, number, in the order of the default symbols. The
  // second row has an empty number.
  void SetUp() override {
    InstallTestListFactory();
    AnswerRows({{"1", "jeden", "one", "3"}, {"2", "dwa", "two", ""}});
  }
  // The languages, the current language and the list creator are shared by the whole program and
  // outlive the fixture. Left in place, they would make later tests see a multi-lingual dictionary
  // or a list creator they never set.
  void TearDown() override {
    PublicDictionaryLanguages().Clear();
    CurrentDictionaryLanguage().reset();
    SetPublicListCreator(nullptr);
  }

  // The query answers columns 171 (id), 173 (text), 500 (English text) and
  // 172 (number) with the rows.
  void AnswerRows(const std::vector<QByteArrayList>& rows, QByteArrayList symbols = {"171", "173", "500", "172"}) {
    // The rows and symbols are captured by value because the server calls this later, when the
    // arguments of AnswerRows are gone.
    Server.Select = [rows, symbols](TSelectRequest* request) {
      request->Symbols = symbols;
      for (const QByteArray& symbol : symbols) {
        request->Aliases << symbol;
        request->Types << "6";
      }
      for (const QByteArrayList& row : rows) {
        // Values is one flat list without row marks, so each row is cut to the number of symbols;
        // a surplus cell would shift every row after it.
        request->Values << row.mid(0, symbols.size());
      }
    };
  }
  int Selects() const { return static_cast<int>(Server.Log.count(QStringLiteral("select %1").arg(QueryId))); }

  TFakeServer Server;
};

TEST_F(PublicDictionaryTest, LoadsOnceOnFirstUse) {
  TPublicDictionary remarks(QueryId, 171, 173, 172, 11);
  EXPECT_FALSE(remarks.IsLoaded());
  // The first use runs the query. The second call below returns the same pointer, and the count of
  // selects stays at 1.
  TDictionary* dictionary = remarks.GetDictionary();
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(remarks.GetDictionary(), dictionary);
  EXPECT_EQ(Selects(), 1);
  EXPECT_EQ(Server.LastSelect.QueryId, QueryId);
  ASSERT_EQ(dictionary->GetCount(), 2);
  EXPECT_EQ(dictionary->TypeId, 11);
  const TDictionaryItem* first = dictionary->GetItemAt(0);
  EXPECT_EQ(first->Id, 1u);
  EXPECT_EQ(first->Text, "jeden");
  EXPECT_EQ(first->Number, 3u);
  EXPECT_EQ(first->TextColumn, 0);
  EXPECT_EQ(first->NumberColumn, 0);
  // Looked up by id, not by position: id 2 is the second row.
  EXPECT_EQ(dictionary->GetItemText(2), "dwa");

  // Column 0 stands for no number column, so the number stays 0 although the answer has a 3 in
  // that row.
  TPublicDictionary withoutNumbers(QueryId, 171, 173, 0, 11);
  EXPECT_EQ(withoutNumbers.GetDictionary()->GetItemAt(0)->Number, 0u);
  TPublicDictionary missingColumn(QueryId, 171, 999, 0, 11);
  EXPECT_EQ(missingColumn.GetDictionary()->GetItemAt(0)->Text, "") << "a column the result lacks";
}

// What the database client does on a meta block naming "updatedicts".
TEST_F(PublicDictionaryTest, UnloadingDropsEveryDictionaryUntilItsNextUse) {
  // The counts below hold only if no other public dictionary is alive in the program at this
  // point.
  ASSERT_EQ(PublicDictionaries().Count(), 0);
  UnloadPublicDictionaries();

  TPublicDictionary first(QueryId, 171, 173, 0, 11);
  TPublicDictionary second(QueryId, 171, 173, 0, 12);
  first.GetDictionary();
  second.GetDictionary();
  EXPECT_EQ(PublicDictionaries().Count(), 2);
  EXPECT_EQ(Selects(), 2);

  // Unloading runs no query itself. The changed answer shows that the next use reads anew, and the
  // count rises from 2 to 4, one select for each dictionary.
  UnloadPublicDictionaries();
  EXPECT_FALSE(first.IsLoaded() || second.IsLoaded());
  AnswerRows({{"7", "siedem", "seven", ""}});
  EXPECT_EQ(first.GetDictionary()->GetItemText(7), "siedem");
  EXPECT_EQ(second.GetDictionary()->GetItemText(7), "siedem");
  EXPECT_EQ(Selects(), 4);

  // Reload queries at once, without waiting for the next GetDictionary. Unloading twice in a row
  // is allowed.
  first.Reload();
  EXPECT_EQ(Selects(), 5);
  first.Unload();
  first.Unload();
  EXPECT_FALSE(first.IsLoaded());
}

TEST_F(PublicDictionaryTest, ADestroyedDictionaryLeavesTheRegistry) {
  TPublicDictionary kept(QueryId, 171, 173, 0, 11);
  {
    TPublicDictionary gone(QueryId, 171, 173, 0, 11);
    // Construction alone enters a dictionary in the registry, in order of creation: this one
    // follows kept and isn't loaded yet.
    EXPECT_EQ(PublicDictionaries().IndexOf(&gone), 1);
    gone.GetDictionary();
  }
  EXPECT_EQ(PublicDictionaries().Count(), 1);
  EXPECT_EQ(PublicDictionaries().At(0), &kept);
  // Walks the registry once more after the destruction; a pointer left behind to the destroyed
  // dictionary would be used here.
  UnloadPublicDictionaries();
}

TEST_F(PublicDictionaryTest, AFailedQueryLeavesTheDictionaryUnloaded) {
  TPublicDictionary remarks(QueryId, 171, 173, 0, 11);
  // Without a Select function the fake server refuses the query.
  Server.Select = nullptr;
  EXPECT_THROW(remarks.GetDictionary(), Network::EDatabaseError);
  EXPECT_FALSE(remarks.IsLoaded());
  AnswerRows({{"1", "jeden", "one", ""}});
  EXPECT_EQ(remarks.GetDictionary()->GetCount(), 1) << "the next use tries again";
}

TEST_F(PublicDictionaryTest, OrderSettingsReachTheQuery) {
  TPublicDictionary remarks(QueryId, 171, 173, 0, 11);
  // The direction is set before the order column, so choosing a column must not put it back to
  // ascending.
  remarks.SetAscending(false);
  remarks.SetOrderByColumn(173);
  remarks.GetDictionary();
  EXPECT_FALSE(Server.LastSelect.Ascending);
}

TEST_F(PublicDictionaryTest, LanguagesPickTheirTextColumn) {
  TPublicDictionary remarks(QueryId, 171, 173, 0, 11);
  remarks.ApplyLanguage(1);  // nothing loaded: nothing to do
  EXPECT_FALSE(remarks.IsLoaded());
  remarks.GetDictionary();
  EXPECT_FALSE(remarks.IsMultiLingual()) << "no language is registered";

  // The arguments are the language code and the position of its text in the result, counted from
  // 0: code 1 reads column 2, the English text.
  RegisterPublicDictionaryLanguage(0, 1);
  RegisterPublicDictionaryLanguage(1, 2);
  EXPECT_EQ(GetPublicDictionaryLanguageCount(), 2);
  // Get takes a position in the order of registration and Find takes a code. Both give null when
  // nothing fits.
  EXPECT_EQ(GetPublicDictionaryLanguage(1)->Code, 1u);
  EXPECT_EQ(GetPublicDictionaryLanguage(2), nullptr);
  EXPECT_EQ(FindPublicDictionaryLanguage(1)->Column, 2u);
  EXPECT_EQ(FindPublicDictionaryLanguage(6), nullptr);
  EXPECT_TRUE(remarks.IsMultiLingual()) << "id, text and one column per language";

  // Code 6 isn't registered, so the texts stay as they were loaded.
  remarks.ApplyLanguage(6);
  EXPECT_EQ(remarks.GetDictionary()->GetItemText(1), "jeden");
  remarks.ApplyLanguage(1);
  EXPECT_EQ(remarks.GetDictionary()->GetItemText(1), "one");
  EXPECT_EQ(remarks.GetDictionary()->GetItemText(2), "two");

  // Set before the load and without a call of ApplyLanguage: the load itself has to pick the
  // column.
  CurrentDictionaryLanguage() = 1;
  remarks.Reload();
  EXPECT_EQ(remarks.GetDictionary()->GetItemText(1), "one") << "a load applies the current language";
}

TEST_F(PublicDictionaryTest, ALanguageOutsideTheResultChangesNothing) {
  // Three columns have positions 0 to 2, so a language registered for column 3 points one past the
  // end.
  AnswerRows({{"1", "jeden", "one"}}, {"171", "173", "500"});
  TPublicDictionary remarks(QueryId, 171, 173, 0, 11);
  remarks.GetDictionary();
  RegisterPublicDictionaryLanguage(1, 3);
  remarks.ApplyLanguage(1);
  EXPECT_EQ(remarks.GetDictionary()->GetItemText(1), "jeden") << "column 3 of a 3-column result";

  AnswerRows({{"1", "jeden"}}, {"171", "173"});
  RegisterPublicDictionaryLanguage(2, 1);
  remarks.Reload();
  remarks.ApplyLanguage(2);
  EXPECT_EQ(remarks.GetDictionary()->GetItemText(1), "jeden") << "fewer than three columns";

  // With no rows there is no text to replace, and applying a language still has to work.
  AnswerRows({}, {"171", "173", "500"});
  remarks.Reload();
  remarks.ApplyLanguage(2);
  EXPECT_EQ(remarks.GetDictionary()->GetCount(), 0);
}

// Gives a new list for the one type it knows and null for any other, which is what makes type 999
// unknown below.
TTestLinesList* MakeLines(std::uint32_t listType) {
  return listType == TTestLine::TypeNumber ? new TTestLinesList(nullptr, 0) : nullptr;
}

// What the database client does on a meta block naming "updatelists".
TEST_F(PublicDictionaryTest, PublicListsLoadOnceAndUnloadTogether) {
  // The two sources work together: the query answers the id 1, and the list then loads the object
  // stored under that type and id. The log shows both steps in this order.
  Server.Store[{TTestLine::TypeNumber, 1}] = {{611, QStringLiteral("one")}};
  AnswerRows({{"1", "", "", ""}});
  TPublicList lines(TTestLine::TypeNumber);
  // The null isn't remembered: the same object gives a list as soon as a creator is set.
  EXPECT_EQ(lines.GetList(), nullptr) << "no data model shares lists yet";

  SetPublicListCreator([](std::uint32_t type) -> TBasicObjectList* { return MakeLines(type); });
  TBasicObjectList* list = lines.GetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(lines.GetList(), list);
  EXPECT_EQ(Names(*list), QStringList({"one"}));
  EXPECT_EQ(Server.Log, QStringList({"select 77", "load 61:1"}));

  TPublicList unknown(999);
  EXPECT_EQ(unknown.GetList(), nullptr);
  // A list whose type has no creator result is registered all the same.
  EXPECT_EQ(PublicLists().Count(), 2);

  UnloadPublicLists();
  EXPECT_FALSE(lines.IsLoaded());
  Server.Log.clear();
  EXPECT_NE(lines.GetList(), nullptr);
  EXPECT_EQ(Server.Log, QStringList({"select 77", "load 61:1"}));

  // The query still names id 1, but the object is gone from the store, so the load fails halfway,
  // after the list was created.
  Server.Store.clear();
  EXPECT_THROW(lines.Reload(), Network::EDatabaseError);
  EXPECT_FALSE(lines.IsLoaded()) << "a list that failed to load is not kept";
}

}  // namespace
