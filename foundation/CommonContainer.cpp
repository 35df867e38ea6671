/*
 * Keeps object pointers packed in slots 0 to FTop, with a parallel ownership record that is told
 * of each insertion, removal and swap so both stay aligned by index. Adding calls go through
 * MakeRoom first; single removals end in RemoveAt, which closes the gap. Emptying goes through
 * ReleaseSlots, after which the list can be filled again.
 */
#include "foundation/CommonContainer.h"

#include <utility>

TCommonContainer::TCommonContainer() : FRecords(GrowBy, nullptr), FSize(GrowBy) {}

// The derived part is already destroyed here, so an override of Clear in a derived class does not
// run.
TCommonContainer::~TCommonContainer() { TCommonContainer::Clear(); }

TObject* TCommonContainer::getPointer(int index) const {
  return index >= 0 && index <= FTop ? FRecords[index] : nullptr;
}

int TCommonContainer::getIndex(const TObject* object) const {
  for (int i = 0; i <= FTop; ++i) {
    if (FRecords[i] == object) {
      return i;
    }
  }
  return -1;
}

TObject* TCommonContainer::getFirst() const { return FTop >= 0 ? FRecords[0] : nullptr; }

TObject* TCommonContainer::getLast() const { return FTop >= 0 ? FRecords[FTop] : nullptr; }

int TCommonContainer::getCount() const { return FTop + 1; }

int TCommonContainer::getZeroCount() const { return FTop; }

bool TCommonContainer::Remove(TObject* object, bool freeObject) {
  const int index = getIndex(object);
  if (index < 0) {
    return false;
  }
  RemoveAt(index, freeObject);
  return true;
}

void TCommonContainer::Add(TObject* APtr) {
  MakeRoom();
  ++FTop;
  FRecords[FTop] = APtr;
  FOwns.Inserted(FTop);
}

void TCommonContainer::Insert(TObject* APtr, int AIndex) {
  if (AIndex < 0 || AIndex > FTop) {
    AIndex = FTop + 1;
  }
  MakeRoom();
  // Moves from the top down, so each entry is copied before its slot is overwritten; MakeRoom has
  // ensured that slot FTop + 1 exists.
  for (int i = FTop; i >= AIndex; --i) {
    FRecords[i + 1] = FRecords[i];
  }
  FRecords[AIndex] = APtr;
  ++FTop;
  FOwns.Inserted(AIndex);
}

bool TCommonContainer::Delete(TObject* APtr) {
  const int index = getIndex(APtr);
  if (index < 0) {
    return false;
  }
  RemoveAt(index, FOwns.IsOwned(index));
  return true;
}

bool TCommonContainer::Delete(int AIndex) {
  if (AIndex < 0 || AIndex > FTop) {
    return false;
  }
  RemoveAt(AIndex, FOwns.IsOwned(AIndex));
  return true;
}

bool TCommonContainer::RemovePointer(TObject* APtr) { return Remove(APtr, false); }

void TCommonContainer::Swap(int AIndex1, int AIndex2) {
  if (AIndex1 < 0 || AIndex2 < 0 || AIndex1 > FTop || AIndex2 > FTop) {
    return;
  }
  std::swap(FRecords[AIndex1], FRecords[AIndex2]);
  FOwns.Swapped(AIndex1, AIndex2);
}

void TCommonContainer::Swap(TObject* APtr1, TObject* APtr2) {
  const int index1 = getIndex(APtr1);
  const int index2 = getIndex(APtr2);
  if (index1 >= 0 && index2 >= 0) {
    Swap(index1, index2);
  }
}

void TCommonContainer::Clear() {
  // The list is emptied before any entry is freed, so a destructor that looks
  // at the list finds it consistent.
  for (int i = 0; i <= FTop; ++i) {
    // Entries not owned become null here, while the flags still exist; the later delete does
    // nothing on null.
    if (!FOwns.IsOwned(i)) {
      FRecords[i] = nullptr;
    }
  }
  std::vector<TObject*> records;
  records.swap(FRecords);
  const int top = FTop;
  ReleaseSlots();
  for (int i = 0; i <= top; ++i) {
    delete records[i];
  }
}

void TCommonContainer::ClearPointers() { ReleaseSlots(); }

void TCommonContainer::MakeRoom() {
  // Full at FSize 100 with FTop 99, which grows to 200. After ReleaseSlots, 0 and -1 match as
  // well, so the next Add allocates again.
  if (FTop == FSize - 1) {
    FSize += GrowBy;
    FRecords.resize(static_cast<size_t>(FSize), nullptr);
  }
}

void TCommonContainer::RemoveAt(int index, bool freeObject) {
  TObject* object = FRecords[index];
  for (int i = index; i < FTop; ++i) {
    FRecords[i] = FRecords[i + 1];
  }
  FRecords[FTop] = nullptr;
  --FTop;
  FOwns.Removed(index);
  // Freed last, when slots, count and flags already agree, so a destructor that looks at the list
  // no longer finds the object.
  if (freeObject) {
    delete object;
  }
}

void TCommonContainer::ReleaseSlots() {
  std::vector<TObject*>().swap(FRecords);
  FSize = 0;
  FTop = -1;
  FOwns.Cleared();
}
