// Whole object trees in the store: stored flat, rebuilt through the link
// properties and the secondary indexes, updated by the items' flags, deleted
// with everything below them.
#include "storage/DBStorageCore.h"

#include "tests/storage/StorageTestSupport.h"

namespace StorageTest {
namespace {

class StoreTreesTest : public StoreTest {
protected:
  std::unique_ptr<TBook> Retrieved(std::uint32_t id) {
    auto book = std::make_unique<TBook>();
    book->Id = id;
    Store->RetrieveObject(book.get());
    return book;
  }
  // Stored books, companies, months, entries, VAT records, VAT items, notes
  // and customers.
  std::vector<int> TreeCounts() const {
    std::vector<int> counts;
    for (const std::uint16_t type :
         {BookType, CompanyType, MonthType, EntryType, VatRecordType, VatItemType, NoteType, CustomerType}) {
      counts.push_back(Count(type));
    }
    return counts;
  }
  static TMonth* MonthOf(const TBook& book, int i) { return static_cast<TMonth*>(book.Months->GetItem(i)); }
  static TEntry* EntryOf(const TMonth& month, int i) { return static_cast<TEntry*>(month.Entries->GetItem(i)); }
  static std::vector<QString> Descriptions(const TMonth& month) {
    std::vector<QString> texts;
    for (int i = 0; i < month.Entries->GetCount(); ++i) {
      texts.push_back(EntryOf(month, i)->Description.AsString());
    }
    return texts;
  }
};

TEST_F(StoreTreesTest, TreeIsStoredFlatWithItsLinks) {
  const std::uint32_t customer = AddCustomer(QStringLiteral("Kontrahent"));
  auto book = MakeBook(customer);
  Store->SaveObjectTree(book.get());

  EXPECT_EQ(book->Id, 1u);
  // The referential customer is not stored again.
  EXPECT_EQ(TreeCounts(), (std::vector<int>{1, 1, 2, 4, 4, 8, 1, 1}));
  // The caller's tree carries the new ids and link values.
  EXPECT_EQ(book->CompanyId, book->Company->Id);
  TMonth* second = MonthOf(*book, 1);
  EXPECT_EQ(second->BookId, book->Id);
  EXPECT_EQ(EntryOf(*second, 0)->MonthId, second->Id);
  EXPECT_EQ(EntryOf(*second, 0)->VatRecordId, EntryOf(*second, 0)->VatRecord->Id);
  EXPECT_EQ(EntryOf(*second, 0)->CustomerId, customer);
  const TNote* note = static_cast<const TNote*>(Container(NoteType)->GetObject(0));
  EXPECT_EQ(note->OwnerId, book->Id);
  EXPECT_EQ(note->OwnerType, static_cast<std::uint32_t>(BookType));
}

TEST_F(StoreTreesTest, RetrieveRebuildsTheTree) {
  const std::uint32_t customer = AddCustomer(QStringLiteral("Kontrahent"));
  auto stored = MakeBook(customer);
  Store->SaveObjectTree(stored.get());

  auto book = Retrieved(stored->Id);
  EXPECT_EQ(book->Company->Name.AsString(), QStringLiteral("Firma"));
  ASSERT_EQ(book->Months->GetCount(), 2);
  TMonth* month = MonthOf(*book, 1);
  EXPECT_EQ(month->Number, 2);
  EXPECT_EQ(Descriptions(*month), (std::vector<QString>{QStringLiteral("entry 2.1"), QStringLiteral("entry 2.2")}));
  TEntry* entry = EntryOf(*month, 1);
  EXPECT_EQ(entry->Amount, Currency::FromRaw(220000));
  EXPECT_EQ(entry->Customer->Name.AsString(), QStringLiteral("Kontrahent"));
  // VAT items have no index: found by walking the container.
  ASSERT_EQ(entry->VatRecord->Items->GetCount(), 2);
  EXPECT_EQ(static_cast<TVatItem*>(entry->VatRecord->Items->GetItem(1))->Net, Currency::FromRaw(200));
  EXPECT_EQ(book->Notes->GetCount(), 1);

  // Not stored: nothing changes.
  TBook missing;
  missing.Id = 99;
  missing.Year.SetAsString(QStringLiteral("2000"));
  Store->RetrieveObject(&missing);
  EXPECT_EQ(missing.Year.AsString(), QStringLiteral("2000"));
  EXPECT_EQ(missing.Months->GetCount(), 0);
}

TEST_F(StoreTreesTest, ListTakesOnlyTheItemsOfItsOwnerType) {
  // The book and its company both get id 1 and keep their notes in one
  // container: the owner's type number tells them apart.
  auto book = MakeBook();
  auto* note = new TNote();
  book->Company->Notes->AddItem(note);
  note->Text = QStringLiteral("company note");
  Store->SaveObjectTree(book.get());
  ASSERT_EQ(book->Id, 1u);
  ASSERT_EQ(book->Company->Id, 1u);

  auto retrieved = Retrieved(1);
  ASSERT_EQ(retrieved->Notes->GetCount(), 1);
  EXPECT_EQ(static_cast<TNote*>(retrieved->Notes->GetItem(0))->Text.AsString(), QStringLiteral("book note"));
  ASSERT_EQ(retrieved->Company->Notes->GetCount(), 1);
  EXPECT_EQ(static_cast<TNote*>(retrieved->Company->Notes->GetItem(0))->Text.AsString(),
            QStringLiteral("company note"));
}

TEST_F(StoreTreesTest, SavingAStoredTreeAgainMakesAnIndependentCopy) {
  auto book = MakeBook();
  Store->SaveObjectTree(book.get());
  const std::uint32_t firstMonth = MonthOf(*book, 0)->Id;
  Store->SaveObjectTree(book.get());
  EXPECT_EQ(book->Id, 2u);
  EXPECT_NE(MonthOf(*book, 0)->Id, firstMonth);
  EXPECT_EQ(Count(EntryType), 8);
  EXPECT_EQ(Retrieved(1)->Months->GetCount(), 2);
  EXPECT_EQ(Retrieved(2)->Months->GetCount(), 2);
}

TEST_F(StoreTreesTest, UpdateFollowsTheItemFlags) {
  auto stored = MakeBook();
  Store->SaveObjectTree(stored.get());
  auto book = Retrieved(stored->Id);
  book->ResetState();
  book->Year.SetAsString(QStringLiteral("2020"));
  book->Company->Name = QStringLiteral("Nowa firma");
  book->StoreColumns.Include(0);
  book->Company->StoreColumns.Include(0);
  TMonth* month = MonthOf(*book, 0);
  month->Changed = true;
  TEntry* changed = EntryOf(*month, 0);
  changed->Description = QStringLiteral("changed");
  changed->Changed = true;
  changed->StoreColumns.Include(0);
  auto* added = new TEntry();
  month->Entries->AddItem(added);
  added->Description = QStringLiteral("added");
  added->Inserted = true;
  TMonth* other = MonthOf(*book, 1);
  other->Changed = true;
  EntryOf(*other, 0)->Deleted = true;  // goes with its VAT record and items

  Store->UpdateObject(book.get());
  // One entry gone with its VAT record and items, one added with an empty
  // VAT record.
  EXPECT_EQ(TreeCounts(), (std::vector<int>{1, 1, 2, 4, 4, 6, 1, 0}));
  EXPECT_EQ(added->MonthId, month->Id);

  auto again = Retrieved(stored->Id);
  EXPECT_EQ(again->Year.AsString(), QStringLiteral("2020"));
  EXPECT_EQ(again->Company->Name.AsString(), QStringLiteral("Nowa firma"));
  // An updated entry moves behind its siblings; the added one follows.
  EXPECT_EQ(Descriptions(*MonthOf(*again, 0)),
            (std::vector<QString>{QStringLiteral("entry 1.2"), QStringLiteral("changed"), QStringLiteral("added")}));
  EXPECT_EQ(Descriptions(*MonthOf(*again, 1)), std::vector<QString>{QStringLiteral("entry 2.2")});
}

TEST_F(StoreTreesTest, UpdatingANodeThatIsNotStoredStopsWithCode14) {
  TBook book;
  book.Id = 5;
  EXPECT_STORE_ERROR(Store->UpdateObject(&book), Dbstorage::ErrorObjectDoesntExist);
  TBook reference;
  reference.Referential = true;
  Store->UpdateObject(&reference);  // passed over
  Store->SaveObjectTree(&reference);
  EXPECT_EQ(Count(BookType), 0);
}

TEST_F(StoreTreesTest, DeleteRemovesTheWholeTreeButNotWhatItRefersTo) {
  const std::uint32_t customer = AddCustomer(QStringLiteral("Kontrahent"));
  auto first = MakeBook(customer);
  Store->SaveObjectTree(first.get());
  auto second = MakeBook(customer);
  Store->SaveObjectTree(second.get());

  Store->DeleteObject(BookType, first->Id);
  EXPECT_EQ(TreeCounts(), (std::vector<int>{1, 1, 2, 4, 4, 8, 1, 1}));
  EXPECT_EQ(Retrieved(second->Id)->Months->GetCount(), 2);

  Store->DeleteObject(BookType, 77);  // not stored: nothing
  Store->DeleteObjectById(BookType, second->Id);
  EXPECT_EQ(TreeCounts(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(StoreTreesTest, DeleteNeverActsOnAReferentialCopyOrAnUnknownType) {
  auto book = MakeBook();
  Store->SaveObjectTree(book.get());
  EXPECT_STORE_ERROR(Store->DeleteObject(99, 1), Dbstorage::ErrorDbQueryFailed);
  Container(BookType)->FindById(book->Id)->Referential = true;
  Store->DeleteObject(BookType, book->Id);
  EXPECT_EQ(TreeCounts(), (std::vector<int>{1, 1, 2, 4, 4, 8, 1, 0}));
}

// A factory that knows no type, as the default while another data model's
// objects are read: a delete that cannot find the tree deletes nothing.
class TEmptyFactory : public TDataObjectFactory {
public:
  TBasicDataObject* CreateObject(std::uint16_t, bool) const override { return nullptr; }
  bool IsSignatureNotOlder(const QByteArray&, const QByteArray&) const override { return true; }
  bool IsKnownSignature(const QByteArray&) const override { return true; }
};

TEST_F(StoreTreesTest, DeleteWithoutTheTypesClassChangesNothing) {
  auto book = MakeBook();
  Store->SaveObjectTree(book.get());
  const QByteArray before = Saved();
  static TEmptyFactory empty;
  RegisterDataObjectFactory(&empty);
  SetDefaultDataObjectFactory(&empty);
  EXPECT_STORE_ERROR(Store->DeleteObject(BookType, book->Id), Dbstorage::ErrorUnknownObjectType);
  TCustomer customer;
  EXPECT_STORE_ERROR(Store->AddObject(&customer), Dbstorage::ErrorUnknownObjectType);
  InstallStorageTestFactory();
  EXPECT_EQ(Saved(), before);
}

}  // namespace
}  // namespace StorageTest
