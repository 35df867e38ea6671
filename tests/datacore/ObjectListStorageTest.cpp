// Object lists against the fake server: loading through the list's query,
// saving items by their flags, deleting, locking and the column collections.
#include "datacore/BasicObjectList.h"

#include "datacore/ServerInterfaces.h"
#include "tests/datacore/FakeServer.h"
#include "tests/datacore/TestLists.h"

#include <gtest/gtest.h>

namespace {

// Fixture that pairs a fresh fake server with a document whose list holds TTestLine items. A test
// prepares stored lines and the query's answer, calls the list, then compares the server's log,
// requests and store with the list's own state. Server is constructed with the fixture, before
// SetUp runs, so it is already installed when the document is made, and it outlives the document.
class ObjectListStorageTest : public testing::Test {
protected:
  void SetUp() override {
    InstallTestListFactory();
    // Counted before the document exists, so that lines left over from a test show up as a
    // difference in TearDown.
    AliveBefore = TTestLine::Alive;
    Document = std::make_unique<TTestDocument>();
    // A fixed id that returns later as the list's first query parameter and as the text in the
    // link column of inserted lines.
    Document->Id = 7;
  }
  void TearDown() override {
    // The document goes first because it owns the list and its lines; counted earlier, they would
    // still be alive.
    Document.reset();
    EXPECT_EQ(TTestLine::Alive, AliveBefore);
  }

  // Stores a line and makes the query answer the given ids.
  void StoreLine(std::uint32_t id, const QString& name) { Server.Store[{TTestLine::TypeNumber, id}] = {{611, name}}; }
  // Scripts a result of two columns, the id and the name. Values is one flat list, row after row,
  // so the ids 5 and 9 give "5", "", "9", "". The name is left empty on purpose: a name seen in
  // the list afterwards must have come from loading the item itself. The ids are captured by value
  // because the function runs after this call has returned.
  void AnswerIds(const QByteArrayList& ids) {
    Server.Select = [ids](TSelectRequest* request) {
      request->Symbols = {"0", "611"};
      request->Aliases = {"Id", "Name"};
      request->Types = {"3", "6"};
      for (const QByteArray& id : ids) {
        request->Values << id << "";
      }
    };
  }
  // The requests of one action, in order.
  std::vector<TFakeServer::TRequest> RequestsOf(int action) const {
    std::vector<TFakeServer::TRequest> found;
    for (const auto& request : Server.Requests) {
      if (TFakeServer::Item(request, "action") == QString::number(action)) {
        found.push_back(request);
      }
    }
    return found;
  }

  TFakeServer Server;
  std::unique_ptr<TTestDocument> Document;
  int AliveBefore = 0;
};

TEST_F(ObjectListStorageTest, LoadRebuildsTheItemsFromTheQuery) {
  StoreLine(5, QStringLiteral("five"));
  StoreLine(9, QStringLiteral("nine"));
  AddLines(*Document->Lines, {"old 1", "old 2"});
  AnswerIds({"5", "9"});
  // Taken with the two old lines alive. Two leave and two arrive, so the same number is expected
  // after the load.
  const int alive = TTestLine::Alive;

  Document->Lines->Load(0);
  EXPECT_EQ(Server.LastSelect.QueryId, 77u);
  EXPECT_EQ(Server.LastSelect.Params, QStringList({"7", "62"})) << "the parent's id and type number";
  ASSERT_EQ(Document->Lines->GetCount(), 2);
  EXPECT_EQ(Document->Lines->GetItem(0)->Id, 5u);
  EXPECT_EQ(Document->Lines->GetItem(1)->Id, 9u);
  EXPECT_EQ(Names(*Document->Lines), QStringList({"five", "nine"}));
  // One query finds the ids, then each item is loaded directly in the order of the result rows.
  EXPECT_EQ(Server.Log, QStringList({"select 77", "load 61:5", "load 61:9"}));
  EXPECT_EQ(Document->Lines->GetSubObjectCount(), 2) << "the former items are released";
  EXPECT_EQ(TTestLine::Alive, alive);
}

// The document's own column and its list are both filled by the one Load call on the document.
TEST_F(ObjectListStorageTest, LoadingTheParentLoadsItsList) {
  Server.Store[{TTestDocument::TypeNumber, 7}] = {{621, QStringLiteral("doc")}};
  StoreLine(5, QStringLiteral("five"));
  AnswerIds({"5"});
  Document->Load(0);
  EXPECT_EQ(QString(Document->Title), "doc");
  EXPECT_EQ(Names(*Document->Lines), QStringList({"five"}));
}

TEST_F(ObjectListStorageTest, AListWithoutAQueryReloadsTheItemsItHolds) {
  TBasicObjectList lines(TTestLine::TypeNumber, nullptr, 0, 0);
  // With its query parameters taken away the list has nothing to ask, so Load goes through the
  // items it already holds and reloads them by their ids. The log accordingly has no select.
  lines.Query->SetParams(nullptr);
  lines.AddNewItem()->Id = 5;
  StoreLine(5, QStringLiteral("five"));
  lines.Load(0);
  EXPECT_EQ(Names(lines), QStringList({"five"}));
  EXPECT_EQ(Server.Log, QStringList({"load 61:5"}));
}

// No Select function is set, so the server refuses the query. The list must ask before it drops
// its items, or "kept" would be lost with the error.
TEST_F(ObjectListStorageTest, AFailedQueryKeepsTheItems) {
  AddLines(*Document->Lines, {"kept"});
  EXPECT_THROW(Document->Lines->Load(0), Network::EDatabaseError);
  EXPECT_EQ(Names(*Document->Lines), QStringList({"kept"}));
}

// A hundred reloads keep exactly the items of the last one alive.
TEST_F(ObjectListStorageTest, ReloadsDoNotAccumulateItems) {
  // With three rows in each answer, a reload that left its former items behind would end with 300
  // lines instead of 3.
  AnswerIds({"5", "9", "11"});
  for (std::uint32_t id : {5u, 9u, 11u}) {
    StoreLine(id, QString::number(id));
  }
  const int alive = TTestLine::Alive;
  for (int i = 0; i < 100; ++i) {
    Document->Lines->Load(0);
  }
  EXPECT_EQ(TTestLine::Alive, alive + 3);
  EXPECT_EQ(Document->Lines->GetSubObjectCount(), 3);
}

// New, marked, changed and untouched items: one insert (after the link), one
// delete, one update, nothing, in list order.
TEST_F(ObjectListStorageTest, UpdateSavesEachItemByItsFlags) {
  TTestLinesList& lines = *Document->Lines;
  AddLines(lines, {"new", "marked", "changed", "untouched"});
  lines.GetItem(0)->Inserted = true;
  lines.GetItem(1)->Id = 3;
  lines.GetItem(1)->Deleted = true;
  lines.GetItem(2)->Id = 4;
  lines.GetItem(3)->Id = 5;
  // The flag has to be cleared by hand because a fresh line counts as changed; otherwise id 5
  // would be updated as well.
  lines.GetItem(3)->Changed = false;
  TTestLine* inserted = lines.GetItem(0);

  lines.Update(false, nullptr);
  // The new line gets 100, the server's first free id. The delete travels by the request road as
  // action 8, while the insert and the update use the direct entries.
  EXPECT_EQ(Server.Log, QStringList({"insert 61:100", "request 8 61:3", "update 61:4"}));
  const TFakeServer::TValues& stored = Server.Store.at({TTestLine::TypeNumber, 100});
  EXPECT_EQ(stored.at(612), "7") << "the parent's id";
  EXPECT_EQ(stored.at(613), "62") << "the parent's type number";
  EXPECT_FALSE(inserted->Inserted);
  EXPECT_EQ(inserted->Id, 100u);

  // The deleted item is gone from the list, so resetting the flags cannot
  // make it an active item again.
  EXPECT_EQ(Names(lines), QStringList({"new", "changed", "untouched"}));
  EXPECT_EQ(lines.GetSubObjectCount(), 3);
  lines.ResetState();
  EXPECT_EQ(lines.GetActiveCount(), 3);
  // ResetState has cleared every flag, so the single Changed set below accounts for the single
  // update in the second save.
  Server.Log.clear();
  lines.GetItem(1)->Changed = true;
  lines.Update(false, nullptr);
  EXPECT_EQ(Server.Log, QStringList({"update 61:4"}));
}

// A failed save leaves the list in a state from which it can be saved again: the line whose delete
// was already sent has left, and the refused line still carries Inserted. The two log entries are
// the delete and the refused insert; id 4 was not reached.
TEST_F(ObjectListStorageTest, AFailingItemStopsTheSaveButDeletedItemsStillLeave) {
  TTestLinesList& lines = *Document->Lines;
  AddLines(lines, {"marked", "new", "after"});
  lines.GetItem(0)->Id = 3;
  lines.GetItem(0)->Deleted = true;
  lines.GetItem(1)->Inserted = true;
  lines.GetItem(2)->Id = 4;
  Server.FailInsertAt = 0;
  EXPECT_THROW(lines.Update(false, nullptr), Network::EDatabaseError);
  EXPECT_EQ(Names(lines), QStringList({"new", "after"}));
  EXPECT_TRUE(lines.GetItem(0)->Inserted) << "still to be inserted";
  EXPECT_EQ(Server.Log.size(), 2) << "the item after the failure is left";
}

TEST_F(ObjectListStorageTest, InsertingTheParentInsertsItsNewItems) {
  // Id 0 stands for a document not stored yet. It takes 100, the new line takes 101 and gets "100"
  // as its link text, so the parent has to be stored first. The line with id 9 lacks the Inserted
  // flag and causes no call.
  Document->Id = 0;
  AddLines(*Document->Lines, {"a", "b"});
  Document->Lines->GetItem(0)->Inserted = true;
  Document->Lines->GetItem(1)->Id = 9;
  Document->Insert(nullptr, nullptr);
  EXPECT_EQ(Server.Log, QStringList({"insert 62:100", "insert 61:101"}));
  EXPECT_EQ(Server.Store.at({TTestLine::TypeNumber, 101}).at(612), "100");
  EXPECT_FALSE(Document->Lines->GetItem(0)->Inserted);
}

TEST_F(ObjectListStorageTest, DeleteSendsTheStoredItemsThatAreNotReferential) {
  TTestLinesList& lines = *Document->Lines;
  AddLines(lines, {"a", "b", "c"});
  lines.GetItem(0)->Id = 3;
  lines.GetItem(1)->Id = 5;
  lines.GetItem(1)->Referential = true;
  lines.GetItem(2)->Id = 8;
  lines.Delete();
  const auto deletes = RequestsOf(8);
  ASSERT_EQ(deletes.size(), 1u);
  // One request carries all ids joined by semicolons, with the referential 5 left out. The list
  // keeps its three items, since Delete acts on the stored objects and not on the list.
  EXPECT_EQ(TFakeServer::Item(deletes[0], "id"), "3;8");
  EXPECT_EQ(TFakeServer::Item(deletes[0], "objecttype"), "61");
  EXPECT_EQ(lines.GetCount(), 3);

  lines.GetItem(0)->Referential = true;
  lines.GetItem(2)->Referential = true;
  Server.Requests.clear();
  lines.Delete();
  // With no id left to send, the list makes no request at all rather than one with an empty id.
  EXPECT_TRUE(Server.Requests.empty());
}

// One scripted answer and the lock state the list must read from it.
struct TLockCase {
  QByteArrayList Answer;
  bool Locked;
};

TEST_F(ObjectListStorageTest, IsLockedAsksOnceForAllItems) {
  AddLines(*Document->Lines, {"a", "b"});
  Document->Lines->GetItem(0)->Id = 3;
  Document->Lines->GetItem(1)->Id = 5;
  // An item counts as free when the answer is "NO", whatever its case and surrounding blanks.
  // Other answers, the empty one included, count as locked, so an unclear reply errs towards
  // locked.
  const TLockCase cases[] = {{{"NO"}, false}, {{" no "}, false}, {{"YES"}, true}, {{""}, true}};
  for (const TLockCase& c : cases) {
    Server.Answer = [&c](const TFakeServer::TRequest&) { return c.Answer; };
    Server.Requests.clear();
    EXPECT_EQ(Document->Lines->IsLocked(), c.Locked) << c.Answer.join().toStdString();
    ASSERT_EQ(Server.Requests.size(), 1u);
    EXPECT_EQ(TFakeServer::Item(Server.Requests[0], "action"), "10");
    EXPECT_EQ(TFakeServer::Item(Server.Requests[0], "id"), "3;5");
  }
}

// Locking sends a request per item, in list order, where IsLocked puts all ids into one.
TEST_F(ObjectListStorageTest, LockLocksEveryItem) {
  AddLines(*Document->Lines, {"a", "b"});
  Document->Lines->GetItem(0)->Id = 3;
  Document->Lines->GetItem(1)->Id = 5;
  Document->Lines->Lock();
  EXPECT_EQ(Server.Log, QStringList({"request 7 61:3", "request 7 61:5"}));
}

TEST_F(ObjectListStorageTest, ColumnCollectionsTakeAnItemOfTheListsType) {
  TTestLinesList& lines = *Document->Lines;
  std::vector<std::uint32_t> columns;
  std::vector<std::uint32_t> types;
  lines.CollectRetrieveColumns(columns, types);
  EXPECT_EQ(columns, (std::vector<std::uint32_t>{611, 612, 613}));
  EXPECT_EQ(types, (std::vector<std::uint32_t>{61}));
  // The types vector doubles as the record of what was visited: 61 is already in it, so the second
  // call adds nothing. That is why both vectors are cleared before each later collection; with 61
  // left in types the result would stay empty.
  lines.CollectRetrieveColumns(columns, types);
  EXPECT_EQ(columns.size(), 3u) << "each type once";

  TRetrieveColsRange retrieve;
  retrieve.Include(611);
  lines.SetRetrieveColumns(retrieve);
  TSmartColsRange exclusions;
  exclusions.Include(612);
  lines.SetRetrieveExclusions(exclusions);
  columns.clear();
  types.clear();
  lines.CollectRetrieveColumns(columns, types);
  // The sets given to the list decide what its item type contributes: 611 is included, 612
  // excluded, and 613 is in neither set and so is not retrieved.
  EXPECT_EQ(columns, (std::vector<std::uint32_t>{611}));

  TSmartColsRange store;
  store.Include(613);
  lines.SetStoreColumns(store);
  columns.clear();
  types.clear();
  lines.CollectStoreColumns(columns, types);
  EXPECT_EQ(columns, (std::vector<std::uint32_t>{613}));
}

}  // namespace
