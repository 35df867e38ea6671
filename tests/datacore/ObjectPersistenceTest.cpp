// Loading, inserting, updating, deleting, locking and the existence test of
// business objects, against the fake server.
#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectRequests.h"
#include "datacore/NetworkExceptions.h"
#include "datacore/ServerInterfaces.h"
#include "datacore/TypedProperties.h"
#include "tests/datacore/FakeServer.h"

#include <gtest/gtest.h>

namespace {

// A sub-object with three text columns; the column numbers 202 to 204 are what the request tests
// look for.
class TPerson : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 16;

  TPerson(TBasicDataObject* parent, std::uint32_t linkColumn, bool referential)
      : TBasicDataObject(TypeNumber, parent, linkColumn, referential),
        Name(this, QString(), 202),
        TaxId(this, QString(), 203),
        City(this, QString(), 204) {}

  TVarcharProperty Name;
  TVarcharProperty TaxId;
  TVarcharProperty City;
};

// A list item whose DocId, column 262, holds the id of the document it belongs to.
class TLine : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 19;

  TLine() : TBasicDataObject(TypeNumber, nullptr, 0, false), DocId(this, 0, 262), Net(this, {}, 263) {}

  TUnsignedIntegerProperty DocId;
  TCurrencyProperty Net;
};

// Saves its items as the program's object lists do: new items get the
// parent's id in their link column and are inserted, the others updated.
class TLineList : public TBasicObjectList {
public:
  explicit TLineList(TBasicDataObject* parent) : TBasicObjectList(TLine::TypeNumber, parent, 262, 0) {}

  // The list takes ownership of the new line, so the returned pointer is valid as long as the line
  // stays in it. FromRaw takes the amount scaled by 10000: a net of 10 is passed as 100000.
  TLine* AddLine(std::int64_t net) {
    auto* line = new TLine();
    AddItem(line);
    line->Net = Currency::FromRaw(net * 10000);
    line->Inserted = true;
    return line;
  }

  // Goes by the flag and not by the id, so items without Inserted are left alone. The value
  // returned is the list's own id, as the items keep theirs.
  std::uint32_t Insert(const TDuplicationParams* duplication, const std::uint32_t* dictionaryParam) override {
    for (int i = 0; i < GetCount(); ++i) {
      if (GetItem(i)->Inserted) {
        InsertItem(GetItem(i), duplication, dictionaryParam);
      }
    }
    return Id;
  }
  void Update(bool dismiss, const TDuplicationParams* duplication) override {
    for (int i = 0; i < GetCount(); ++i) {
      if (GetItem(i)->Inserted) {
        InsertItem(GetItem(i), duplication, nullptr);
      } else {
        GetItem(i)->Update(true, nullptr);
      }
    }
  }
  // Sends nothing and just notes the mode. LoadedWith starts at -1 so that a load with mode 0 can
  // be told from no load.
  void Load(std::uint32_t mode) override { LoadedWith = static_cast<int>(mode); }

  int LoadedWith = -1;

private:
  // The parent's id must be in the link property before the insert, because the insert stores the
  // item's columns as they are then. The flag is cleared last: if the insert throws, the item
  // still counts as new.
  void InsertItem(TBasicDataObject* item, const TDuplicationParams* duplication, const std::uint32_t* dictionary) {
    item->FindProperty(LinkColumn)->SetAsString(QString::number(Parent->Id));
    item->Insert(duplication, dictionary);
    item->Inserted = false;
  }
};

// A document with a person linked through its property 242 and a list of
// lines that link back through their property 262.
class TDoc : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 18;

  // Person and Lines attach themselves to this document as sub-objects, which is why plain
  // pointers are enough. Both are given link columns: 242 is a property of the document itself,
  // 262 one of each line. That difference decides whether a sub-object is stored before or after
  // the document.
  explicit TDoc(bool referentialPerson = false)
      : TBasicDataObject(TypeNumber, nullptr, 0, false),
        Number(this, 0, 231),
        Description(this, QString(), 236),
        PersonId(this, 0, 242),
        Person(new TPerson(this, 242, referentialPerson)),
        Lines(new TLineList(this)) {}

  TUnsignedIntegerProperty Number;
  TVarcharProperty Description;
  TUnsignedIntegerProperty PersonId;
  TPerson* Person;
  TLineList* Lines;
};

// An object without properties: it goes by the request road.
class TBare : public TBasicDataObject {
public:
  TBare() : TBasicDataObject(30, nullptr, 0, false) {}
};

// Calls CreateSet even for an empty list of ids, so the result is a set that exists and lets
// nothing through, as opposed to one that was not created.
TSmartColsRange Columns(const std::vector<unsigned>& ids) {
  TSmartColsRange set;
  set.CreateSet();
  for (unsigned id : ids) {
    set.Include(id);
  }
  return set;
}

// Each test gets its own server, so ids start at 100 and the log is empty.
class ObjectPersistenceTest : public testing::Test {
protected:
  TFakeServer Server;
};

// ---- Inserting ---------------------------------------------------------------------

TEST_F(ObjectPersistenceTest, InsertStoresPlainSubObjectsThenTheObjectThenItsLists) {
  TDoc doc;
  doc.Person->Name = QStringLiteral("Anna");
  doc.Lines->AddLine(10);
  doc.Lines->AddLine(20);

  EXPECT_EQ(doc.Insert(nullptr, nullptr), 101u);

  EXPECT_EQ(Server.Log, QStringList({"insert 16:100", "insert 18:101", "insert 19:102", "insert 19:103"}));
  EXPECT_EQ(doc.Id, 101u);
  EXPECT_EQ(doc.Person->Id, 100u);
  // The person's new id was in the link property before the document was stored.
  EXPECT_EQ((Server.Store[{18, 101}][242]), "100");
  EXPECT_EQ((Server.Store[{19, 102}][262]), "101");
  EXPECT_TRUE(Server.Requests.empty());
}

TEST_F(ObjectPersistenceTest, InsertLeavesAReferentialSubObjectAndItsLinkAlone) {
  TDoc doc(true);
  doc.PersonId = 42;

  // The person belongs to someone else, so it is not stored and the link keeps 42; the document
  // takes the first free id.
  doc.Insert(nullptr, nullptr);

  EXPECT_EQ(Server.Log, QStringList({"insert 18:100"}));
  EXPECT_EQ(doc.PersonId.AsString(), "42");
}

TEST_F(ObjectPersistenceTest, InsertTakesTheIdOfADuplicateTheServerNames) {
  TDoc doc(true);
  Server.DuplicateId = 7;
  const TDuplicationParams duplication{3, 1};

  // The server answers an id that already exists and adds nothing. The object takes over that id,
  // so later calls address the stored duplicate.
  EXPECT_EQ(doc.Insert(&duplication, nullptr), 7u);
  EXPECT_EQ(doc.Id, 7u);
}

// A failure at any step of storing a tree takes back what the steps before
// it stored, so no half of the tree stays in the store, and puts the ids and
// links back so that saving again stores the whole tree.
TEST_F(ObjectPersistenceTest, FailedInsertRemovesWhatItStoredBefore) {
  struct TCase {
    const char* Name;
    int FailAt;  // number of the direct insert that is refused
  };
  const TCase cases[] = {{"Person", 0}, {"Document", 1}, {"FirstLine", 2}, {"SecondLine", 3}};
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // This server replaces the fixture's for the length of one row and starts with its own store
    // and insert counter.
    TFakeServer server;
    server.Store[{16, 5}] = {{202, "Kept"}};  // stored before, untouched
    server.FailInsertAt = row.FailAt;
    TDoc doc;
    doc.PersonId = 9;
    TLine* first = doc.Lines->AddLine(10);
    doc.Lines->AddLine(20);

    EXPECT_THROW(doc.Insert(nullptr, nullptr), Network::EDatabaseError);

    // What remains is the row stored beforehand, so undoing removes exactly the objects this
    // insert added.
    EXPECT_EQ(server.Store.size(), 1u);
    EXPECT_EQ(server.Store.count({16, 5}), 1u);
    EXPECT_EQ(doc.Id, 0u);
    EXPECT_EQ(doc.Person->Id, 0u);
    // Storing the person had overwritten the link with its new id, so the old 9 must be put back
    // along with the ids.
    EXPECT_EQ(doc.PersonId.AsString(), "9");
    EXPECT_EQ(first->Id, 0u);
    // In the last row the first line was already stored and its flag cleared by TLineList, so the
    // flag has to be restored too. Without it, the next insert would skip that line.
    EXPECT_TRUE(first->Inserted);

    server.FailInsertAt = -1;
    doc.Insert(nullptr, nullptr);
    // The kept row, the person, the document and two lines make five.
    EXPECT_EQ(server.Store.size(), 5u);
  }
}

TEST_F(ObjectPersistenceTest, FailedInsertNeverDeletesADuplicateItWasAnswered) {
  TDoc doc(true);
  Server.Store[{18, 7}] = {{231, "1"}};
  Server.DuplicateId = 7;
  // Insert 0 is the document, answered with the duplicate 7; insert 1 is the line, and it fails.
  // Undoing must tell an id it was answered from an id it created, or it would delete an object
  // that was stored before.
  Server.FailInsertAt = 1;
  doc.Lines->AddLine(10);
  const TDuplicationParams duplication{3, 1};

  EXPECT_THROW(doc.Insert(&duplication, nullptr), Network::EDatabaseError);

  EXPECT_EQ(Server.Store.count({18, 7}), 1u);
  EXPECT_FALSE(Server.Log.contains("request 8 18:7"));
}

TEST_F(ObjectPersistenceTest, InsertWithoutPropertiesTakesTheIdFromTheAnswer) {
  TBare bare;
  EXPECT_EQ(bare.Insert(nullptr, nullptr), 100u);
  // Without properties there are no columns to send, so the request holds just the action and the
  // type.
  ASSERT_EQ(Server.Requests.size(), 1u);
  EXPECT_EQ(TFakeServer::Names(Server.Requests[0]), QByteArrayList({"action", "objecttype"}));

  Server.Answer = [](const TFakeServer::TRequest&) { return QByteArrayList{"id=abc"}; };
  // An id in the answer that is not a number raises an error instead of becoming 0.
  EXPECT_THROW(bare.Insert(nullptr, nullptr), EConvertError);
}

TEST_F(ObjectPersistenceTest, InsertRefusesALinkColumnWithoutItsProperty) {
  TBasicDataObject parent(25, nullptr, 0, false);
  TVarcharProperty name(&parent, QString(), 202);
  new TPerson(&parent, 299, false);

  // The person's new id would have to go into column 299, which the parent lacks. The insert is
  // refused before the person is stored, so there is nothing to undo.
  EXPECT_THROW(parent.Insert(nullptr, nullptr), Exception);
  EXPECT_TRUE(Server.Store.empty());
}

// ---- Requests built for inserting and updating ---------------------------------------

TEST_F(ObjectPersistenceTest, InsertRequestSendsEveryColumnAndTheDuplicationColumns) {
  TPerson person(nullptr, 0, false);
  person.Name = QStringLiteral("A&B");
  // For an insert, the store set does not limit the columns sent: 203 is sent as well. It
  // determines the duplicationcolumns item, here "202;204".
  person.SetStoreColumns(Columns({202, 204}));
  const TDuplicationParams duplication{2, 5};
  const std::uint32_t dictionary = 3;

  person.BuildInsertRequest(&duplication, &dictionary);
  Server.ExecuteText();

  const TFakeServer::TRequest& request = Server.Requests.back();
  EXPECT_EQ(TFakeServer::Names(request),
            QByteArrayList({"action", "objecttype", "duplicates", "duplicationparam", "duplicationcolumns",
                            "savetodictionary", "dictsaveparam", "202", "203", "204"}));
  EXPECT_EQ(TFakeServer::Item(request, "action"), "4");
  EXPECT_EQ(TFakeServer::Item(request, "objecttype"), "16");
  EXPECT_EQ(TFakeServer::Item(request, "duplicates"), "2");
  EXPECT_EQ(TFakeServer::Item(request, "duplicationparam"), "5");
  EXPECT_EQ(TFakeServer::Item(request, "duplicationcolumns"), "202;204");
  // The item's presence is the signal and its value is empty; the parameter follows as an item of
  // its own.
  EXPECT_EQ(TFakeServer::Item(request, "savetodictionary"), "");
  EXPECT_EQ(TFakeServer::Item(request, "dictsaveparam"), "3");
  EXPECT_EQ(TFakeServer::Item(request, "202"), "A&B");
}

TEST_F(ObjectPersistenceTest, UpdateRequestSendsTheColumnsToStore) {
  struct TCase {
    const char* Name;
    bool WithStoreSet;
    std::vector<unsigned> Store;
    std::vector<unsigned> Excluded;
    QByteArrayList Columns;
  };
  // In a store set, column 0 stands for all columns, so {0} without 204 gives 202 and 203.
  // Exclusions win over listed columns. A set that was not created and an empty one both send no
  // columns, leaving an update that names just the object.
  const TCase cases[] = {
      {"AllButExcluded", true, {0}, {204}, {"202", "203"}},
      {"Listed", true, {203, 204}, {}, {"203", "204"}},
      {"ListedButExcluded", true, {203, 204}, {204}, {"203"}},
      {"NoStoreSet", false, {}, {204}, {}},
      {"EmptyStoreSet", true, {}, {}, {}},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TPerson person(nullptr, 0, false);
    person.Id = 8;
    if (row.WithStoreSet) {
      person.SetStoreColumns(Columns(row.Store));
    }
    person.SetStoreExclusions(Columns(row.Excluded));

    person.BuildUpdateRequest(false, nullptr);
    Server.ExecuteText();

    QByteArrayList expected{"action", "objecttype", "id"};
    expected += row.Columns;
    EXPECT_EQ(TFakeServer::Names(Server.Requests.back()), expected);
    EXPECT_EQ(TFakeServer::Item(Server.Requests.back(), "id"), "8");
  }
}

// No store set is given, so no column items follow and the optional items can be seen alone, in
// the order they are sent.
TEST_F(ObjectPersistenceTest, UpdateRequestCarriesDuplicationAndDismiss) {
  TPerson person(nullptr, 0, false);
  const TDuplicationParams duplication{1, 2};
  person.BuildUpdateRequest(true, &duplication);
  Server.ExecuteText();
  EXPECT_EQ(TFakeServer::Names(Server.Requests.back()),
            QByteArrayList({"action", "objecttype", "id", "duplicates", "duplicationparam", "dismiss"}));
  EXPECT_EQ(TFakeServer::Item(Server.Requests.back(), "action"), "5");
}

// ---- Updating and loading --------------------------------------------------------------

TEST_F(ObjectPersistenceTest, UpdateStoresTheObjectThenItsSubObjectsByTheirLinks) {
  TDoc doc;
  doc.Id = 4;
  doc.PersonId = 11;
  TLine* line = doc.Lines->AddLine(5);
  line->Inserted = false;
  line->Id = 12;

  doc.Update(false, nullptr);

  // For an update the document goes first. The person takes its id, 11, from the document's link
  // property, so the id does not have to be set by hand beforehand.
  EXPECT_EQ(Server.Log, QStringList({"update 18:4", "update 16:11", "update 19:12"}));
  EXPECT_EQ(doc.Person->Id, 11u);
}

// Referential on the document stops the whole tree; on the person it leaves out just that branch.
TEST_F(ObjectPersistenceTest, UpdateOfReferentialObjectsSendsNothing) {
  TDoc doc(true);
  doc.Referential = true;
  doc.Update(false, nullptr);
  EXPECT_TRUE(Server.Log.isEmpty());

  TDoc withReferentialPerson(true);
  withReferentialPerson.Id = 3;
  withReferentialPerson.PersonId = 11;
  withReferentialPerson.Update(false, nullptr);
  EXPECT_EQ(Server.Log, QStringList({"update 18:3"}));
}

TEST_F(ObjectPersistenceTest, LoadGoesDirectAndGivesSubObjectsTheirIds) {
  Server.Store[{18, 4}] = {{231, "17"}, {242, "11"}};
  Server.Store[{16, 11}] = {{202, "Anna"}};
  TDoc doc;
  doc.Id = 4;
  TRetrieveColsRange retrieve;
  retrieve.CreateSet();
  // Without column 0 the set names 231 alone. Even so, an object with properties takes the direct
  // entry and its link column still arrives, as the person's load with id 11 shows.
  retrieve.Exclude(0);
  retrieve.Include(231);
  doc.SetRetrieveColumns(retrieve);

  doc.Load(1);

  EXPECT_EQ(Server.Log, QStringList({"load 18:4", "load 16:11"}));
  EXPECT_TRUE(Server.Requests.empty());
  EXPECT_EQ(doc.Number.AsString(), "17");
  EXPECT_EQ(doc.Person->Name.AsString(), "Anna");
  // The mode given to the document is passed on to its list.
  EXPECT_EQ(doc.Lines->LoadedWith, 1);
}

TEST_F(ObjectPersistenceTest, LoadOfAMissingObjectRaisesTheServerError) {
  TDoc doc;
  doc.Id = 99;
  EXPECT_THROW(doc.Load(0), Network::EDatabaseError);
}

TEST_F(ObjectPersistenceTest, LoadWithoutPropertiesAsksByRequest) {
  TBare bare;
  bare.Id = 6;
  Server.Store[{30, 6}] = {};
  bare.Load(2);
  ASSERT_EQ(Server.Requests.size(), 1u);
  EXPECT_EQ(TFakeServer::Names(Server.Requests[0]), QByteArrayList({"action", "objecttype", "mode", "id"}));
  EXPECT_EQ(TFakeServer::Item(Server.Requests[0], "action"), "6");
  EXPECT_EQ(TFakeServer::Item(Server.Requests[0], "mode"), "2");

  // A restricted retrieve set sends the columns to retrieve (none here).
  bare.SetRetrieveExclusions(Columns({204}));
  bare.Load(0);
  // The columns item is sent once a restriction exists, even though this object has no column to
  // put into it.
  EXPECT_EQ(TFakeServer::Names(Server.Requests.back()), QByteArrayList({"action", "objecttype", "mode", "id", "columns"}));
}

TEST_F(ObjectPersistenceTest, LoadRaisesForAnAnswerThatIsNoDocument) {
  TBare bare;
  // Neither element is closed, so the answer cannot be parsed as a document.
  Server.Answer = [](const TFakeServer::TRequest&) { return QByteArrayList{"<object>", "<record>"}; };
  EXPECT_THROW(bare.Load(0), Network::EInvalidResponse);
}

// ---- Deleting, locking, existence -----------------------------------------------------

TEST_F(ObjectPersistenceTest, DeleteSendsOneRequestAndSkipsReferentialObjects) {
  Server.Store[{16, 3}] = {};
  TPerson person(nullptr, 0, false);
  person.Id = 3;
  person.Delete();
  EXPECT_EQ(Server.Log, QStringList({"request 8 16:3"}));
  EXPECT_TRUE(Server.Store.empty());

  TPerson referential(nullptr, 0, true);
  referential.Id = 3;
  referential.Delete();
  // The count is still one, from the first delete: a referential object returns without sending
  // anything.
  EXPECT_EQ(Server.Requests.size(), 1u);
}

TEST_F(ObjectPersistenceTest, RefusedDeleteRaisesTheServerError) {
  // The three lines are the failure mark, a code and a text. The text has to reach the caller as
  // the exception's message, both from the object's Delete and from DeleteDataObjects.
  Server.Answer = [](const TFakeServer::TRequest&) { return QByteArrayList{"FAIL", "14", "Nie ma obiektu."}; };
  TPerson person(nullptr, 0, false);
  person.Id = 3;
  try {
    person.Delete();
    FAIL() << "a refused delete must raise";
  } catch (const Network::EDatabaseError& error) {
    EXPECT_EQ(error.Message(), "Nie ma obiektu.");
  }
  const std::uint32_t ids[] = {3};
  EXPECT_THROW(DeleteDataObjects(16, ids, 1), Network::EDatabaseError);
}

TEST_F(ObjectPersistenceTest, DeleteDataObjectsJoinsTheIds) {
  const std::uint32_t ids[] = {3, 5, 8};
  DeleteDataObjects(16, ids, 3);
  DeleteDataObjects(16, ids, 0);
  ASSERT_EQ(Server.Requests.size(), 2u);
  EXPECT_EQ(TFakeServer::Item(Server.Requests[0], "id"), "3;5;8");
  // A count of 0 still sends a request, with an empty id. A caller that wants to avoid it must
  // check first, as the object list does.
  EXPECT_EQ(TFakeServer::Item(Server.Requests[1], "id"), "");
}

TEST_F(ObjectPersistenceTest, ExistenceAndLockAnswers) {
  struct TCase {
    const char* Answer;
    bool Exists;
    bool Locked;
  };
  // The two questions read the same answer by different rules. Existence needs exactly "YES" in
  // either case, without trimming, so " YES" means no. A lock is assumed for everything but "NO",
  // so " YES" and the empty answer mean locked.
  const TCase cases[] = {
      {"YES", true, true}, {"yes", true, true}, {"NO", false, false},
      {" YES", false, true}, {"no", false, false}, {"", false, true},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Answer);
    Server.Answer = [&row](const TFakeServer::TRequest&) { return QByteArrayList{row.Answer}; };
    TPerson person(nullptr, 0, false);
    person.Id = 2;
    EXPECT_EQ(person.ExistsInDatabase(), row.Exists);
    EXPECT_EQ(TFakeServer::Item(Server.Requests.back(), "action"), "11");
    EXPECT_EQ(person.IsLocked(), row.Locked);
    EXPECT_EQ(TFakeServer::Item(Server.Requests.back(), "action"), "10");
  }
  const std::size_t sent = Server.Requests.size();
  TPerson referential(nullptr, 0, true);
  // A referential object is reported as free without asking the server.
  EXPECT_FALSE(referential.IsLocked());
  EXPECT_EQ(Server.Requests.size(), sent);
}

// Locking, unlike storing and deleting, does not skip referential sub-objects: the person is
// locked although it was made referential.
TEST_F(ObjectPersistenceTest, LockLocksTheObjectThenEverySubObject) {
  TDoc doc(true);
  doc.Id = 4;
  doc.Person->Id = 11;
  doc.Lock();
  // The line list locks its items, of which it has none.
  EXPECT_EQ(Server.Log, QStringList({"request 7 18:4", "request 7 16:11"}));
}

// ---- Values and columns over the tree --------------------------------------------------

TEST_F(ObjectPersistenceTest, DBFieldsPairColumnsWithStorageTexts) {
  TPerson person(nullptr, 0, false);
  person.Name = QStringLiteral("Anna");
  std::vector<TBasicDataObject::TDBField> fields;
  person.GetDBFields(fields);
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].Column, 202);
  EXPECT_EQ(fields[0].Value, "Anna");
  EXPECT_EQ(fields[0].Type, 0);

  // Values are matched by column. For a column given twice the first value counts, an unknown
  // column is ignored, and a property not mentioned keeps its value.
  person.SetDBFields({{203, "PL1", 0}, {999, "x", 0}, {203, "second", 0}});
  EXPECT_EQ(person.Name.AsString(), "Anna");
  EXPECT_EQ(person.TaxId.AsString(), "PL1");
}

TEST_F(ObjectPersistenceTest, CollectColumnsVisitsEachTypeOnce) {
  TPerson person(nullptr, 0, false);
  auto* same = new TPerson(&person, 204, false);
  person.SetStoreExclusions(Columns({203}));
  // This set has no effect below: the sub-object has the same type as its parent, so the type is
  // already taken when the walk reaches it.
  same->SetStoreColumns(Columns({202}));

  std::vector<std::uint32_t> columns;
  std::vector<std::uint32_t> types;
  person.CollectRetrieveColumns(columns, types);
  EXPECT_EQ(columns, (std::vector<std::uint32_t>{202, 203, 204}));
  EXPECT_EQ(types, (std::vector<std::uint32_t>{16}));

  columns.clear();
  types.clear();
  person.CollectStoreColumns(columns, types);
  // The first object met of a type decides its columns. It has no store set here, so its columns
  // go through except the excluded 203, whereas an update request without a set sends none.
  EXPECT_EQ(columns, (std::vector<std::uint32_t>{202, 204}));

  // Column 0 is no column here: a set of only 0 lets none through.
  TPerson all(nullptr, 0, false);
  all.SetStoreColumns(Columns({0}));
  columns.clear();
  types.clear();
  all.CollectStoreColumns(columns, types);
  EXPECT_TRUE(columns.empty());
}

}  // namespace
