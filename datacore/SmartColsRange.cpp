/*
 * Keeps a set of column ids that is allocated on first need. Operations that add, remove or copy
 * members go through EnsureSet, which calls the virtual CreateSet, so the retrieve variant's
 * starting member 0 appears whichever of them comes first. Queries treat a null Set as empty and
 * never allocate.
 */
#include "datacore/SmartColsRange.h"

// During construction CreateSet resolves to the base version even when a TRetrieveColsRange is
// copied; Assign then overwrites every flag, so the missing 0 does not matter.
TSmartColsRange::TSmartColsRange(const TSmartColsRange& other) { TSmartColsRange::Assign(other); }

TSmartColsRange::TSmartColsRange(const TSet& set) { TSmartColsRange::AssignSet(set); }

void TSmartColsRange::CreateSet() { Set = std::make_unique<TSet>(); }

TSmartColsRange::~TSmartColsRange() = default;

void TSmartColsRange::Assign(const TSmartColsRange& other) {
  if (other.Set == nullptr) {
    Set.reset();
    return;
  }
  EnsureSet().Assign(*other.Set);
}

TSmartColsRange& TSmartColsRange::operator=(const TSmartColsRange& other) {
  Assign(other);
  return *this;
}

void TSmartColsRange::AssignSet(const TSet& set) { EnsureSet().Assign(set); }

TSmartColsRange& TSmartColsRange::operator=(const TSet& set) {
  AssignSet(set);
  return *this;
}

void TSmartColsRange::Reset() { Set.reset(); }

bool TSmartColsRange::Contains(unsigned int columnId) const { return Set != nullptr && Set->Contains(columnId); }

void TSmartColsRange::GetColumns(std::vector<unsigned int>& columns) const {
  columns.clear();
  for (unsigned int columnId = 0; columnId < TSet::Count; ++columnId) {
    if (Contains(columnId)) {
      columns.push_back(columnId);
    }
  }
}

bool TSmartColsRange::IsEmpty() const { return Set == nullptr || Set->IsEmpty(); }

// Goes through the virtual CreateSet, so a retrieve set {0, 5} becomes {0} while a plain {5} is
// left with no member.
void TSmartColsRange::Clear() {
  if (Set != nullptr) {
    Set.reset();
    CreateSet();
  }
}

TSmartColsRange& TSmartColsRange::Include(unsigned int columnId) {
  EnsureSet().Include(columnId);
  return *this;
}

TSmartColsRange& TSmartColsRange::Exclude(unsigned int columnId) {
  // On a retrieve range without a set, Exclude(0) first creates {0} and then empties it.
  EnsureSet().Exclude(columnId);
  return *this;
}

TSmartColsRange& TSmartColsRange::Union(const TSmartColsRange& other) {
  // Returning before EnsureSet keeps a retrieve range without a set from gaining 0 through an
  // empty union.
  if (other.Set == nullptr || &other == this) {
    return *this;
  }
  TSet& set = EnsureSet();
  for (unsigned int columnId = 0; columnId < TSet::Count; ++columnId) {
    if (other.Set->Contains(columnId)) {
      set.Include(columnId);
    }
  }
  return *this;
}

TSmartColsRange::TSet& TSmartColsRange::EnsureSet() {
  if (Set == nullptr) {
    CreateSet();
  }
  return *Set;
}

TRetrieveColsRange& TRetrieveColsRange::operator=(const TRetrieveColsRange& other) {
  Assign(other);
  return *this;
}

void TRetrieveColsRange::CreateSet() {
  TSmartColsRange::CreateSet();
  Set->Include(0);
}

TRetrieveColsRange& TRetrieveColsRange::operator=(const TSmartColsRange& other) {
  Assign(other);
  return *this;
}
