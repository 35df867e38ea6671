/*
 * Checks that one container of the store keeps its ids, its order and its link indexes in step
 * while objects come and go. The fixture adds notes under an owner and reads them back through the
 * index on property 840, so a removal can be checked both in the container and in the index. An
 * object that the container refuses stays with the test, which is why those are held on the stack
 * or by a smart pointer.
 */
#include "storage/GlobalContainer.h"

#include "tests/storage/StorageTestSupport.h"

namespace StorageTest {
namespace {

using Dbstorage::TGlobalContainer;

class GlobalContainerTest : public StoreTest {
protected:
  TGlobalContainer* Notes() const { return Container(NoteType); }

  TNote* AddNote(std::uint32_t owner, std::uint32_t ownerType = BookType) {
    auto* note = new TNote();
    note->OwnerId = owner;
    note->OwnerType = ownerType;
    // AddNewObject returns the object's position, or -1 when it refuses the object.
    EXPECT_GE(Notes()->AddNewObject(note), 0);
    return note;
  }
  std::vector<std::uint32_t> NotesUnder(std::uint32_t owner) const {
    std::vector<std::uint32_t> ids;
    const TGlobalContainer::TIndex* index = Notes()->FindIndex(840);
    for (int i = 0; i < index->Count(owner); ++i) {
      ids.push_back(index->Get(owner, i)->Id);
    }
    return ids;
  }
};

TEST_F(GlobalContainerTest, IdsAreNeverReused) {
  for (int i = 0; i < 5; ++i) {
    AddNote(1);
  }
  EXPECT_EQ(Notes()->GetNextId(), 6u);
  while (Notes()->GetCount() > 0) {
    Notes()->DeleteAt(0);
  }
  EXPECT_EQ(Notes()->FindById(5), nullptr);
  // Ids 1 to 5 are used up even though the container is empty again. Clear does not reset the
  // counter either, so the next note gets 7.
  EXPECT_EQ(AddNote(1)->Id, 6u);
  Notes()->Clear();
  EXPECT_EQ(Notes()->GetCount(), 0);
  EXPECT_EQ(NotesUnder(1), std::vector<std::uint32_t>{});
  EXPECT_EQ(AddNote(1)->Id, 7u);
  EXPECT_EQ(Notes()->GetLastId(), 7u);
}

TEST_F(GlobalContainerTest, ObjectOfAnotherTypeIsNotTaken) {
  TCustomer customer;
  customer.Id = 42;
  EXPECT_EQ(Notes()->AddNewObject(&customer), -1);
  EXPECT_EQ(customer.Id, 42u);
  EXPECT_EQ(Notes()->GetCount(), 0);
  EXPECT_EQ(Notes()->GetNextId(), 1u);
}

TEST_F(GlobalContainerTest, RemovalKeepsTheOrderOfTheRest) {
  std::vector<TNote*> notes;
  for (int i = 0; i < 10; ++i) {
    // Odd ids go under owner 0 and even ids under owner 1. Removing places 1, 4 and 9 takes out
    // ids 2, 5 and 10.
    notes.push_back(AddNote(i % 2));
  }
  Notes()->RemoveObject(notes[1]);
  Notes()->RemoveObject(notes[4]);
  Notes()->RemoveObject(notes[9]);
  Notes()->RemoveObject(nullptr);
  EXPECT_EQ(Notes()->GetCount(), 7);
  EXPECT_EQ(Notes()->FindById(5), nullptr);
  EXPECT_EQ(IdsOf(Notes()), (std::vector<std::uint32_t>{1, 3, 4, 6, 7, 8, 9}));
  EXPECT_EQ(NotesUnder(0), (std::vector<std::uint32_t>{1, 3, 7, 9}));
  EXPECT_EQ(NotesUnder(1), (std::vector<std::uint32_t>{4, 6, 8}));
  // A new object's position counts only the objects still there.
  auto* note = new TNote();
  // Seven notes remain at positions 0 to 6, so the new one lands at 7, while its id goes on to 11.
  EXPECT_EQ(Notes()->AddNewObject(note), 7);
  EXPECT_EQ(note->Id, 11u);
  Notes()->DeleteAt(0);
  // A position past the end is ignored.
  Notes()->DeleteAt(99);
  EXPECT_EQ(IdsOf(Notes()), (std::vector<std::uint32_t>{3, 4, 6, 7, 8, 9, 11}));
}

TEST_F(GlobalContainerTest, ObjectWhoseLinkChangedBehindTheIndexLeavesNoTrace) {
  TNote* note = AddNote(3);
  AddNote(3);
  note->OwnerId = 4;  // written directly, not through the store
  // The index still lists the note under 3 although its field now says 4. Removal must clear the
  // old entry too, or the index would go on listing a note that the container no longer holds.
  Notes()->RemoveObject(note);
  EXPECT_EQ(NotesUnder(3), std::vector<std::uint32_t>{2});
  EXPECT_EQ(NotesUnder(4), std::vector<std::uint32_t>{});
}

TEST_F(GlobalContainerTest, IndexesAreDeclaredOncePerProperty) {
  EXPECT_EQ(Notes()->GetIndexCount(), 2);
  Notes()->AddIndex(840);
  EXPECT_EQ(Notes()->GetIndexCount(), 2);
  EXPECT_EQ(Notes()->GetIndexAt(0)->GetPropertyId(), 840u);
  EXPECT_EQ(Notes()->FindIndex(841), Notes()->GetIndexAt(1));
  EXPECT_EQ(Notes()->FindIndex(842), nullptr);
}

TEST_F(GlobalContainerTest, LinkValueAboveTheLimitIsRefusedWhole) {
  auto note = std::make_unique<TNote>();
  // One above the highest key an index takes. The add must fail as a whole: no id given or used
  // up, and nothing stored.
  note->OwnerId = Dbstorage::MaxIndexKey + 1;
  EXPECT_THROW(Notes()->AddNewObject(note.get()), Dbstorage::EMaxIndexSizeExceeded);
  EXPECT_EQ(note->Id, 0u);
  EXPECT_EQ(Notes()->GetCount(), 0);
  EXPECT_EQ(Notes()->FindById(1), nullptr);
  EXPECT_EQ(Notes()->GetNextId(), 1u);
}

}  // namespace
}  // namespace StorageTest
