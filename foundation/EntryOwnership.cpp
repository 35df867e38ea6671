#include "foundation/EntryOwnership.h"

void TEntryOwnership::SetOwns(bool owns, int count) {
  if (owns == FOwns) {
    return;
  }
  FOwns = owns;
  FMarks.reset();
  if (owns && count > 0) {
    // The entries held now were not handed over while owning.
    FMarks = std::make_unique<std::vector<bool>>(static_cast<size_t>(count), false);
  }
}

void TEntryOwnership::Inserted(int index) {
  if (FMarks) {
    FMarks->insert(FMarks->begin() + index, true);
  }
}

void TEntryOwnership::Replaced(int index) {
  if (FMarks) {
    (*FMarks)[index] = true;
  }
}

void TEntryOwnership::Removed(int index) {
  if (FMarks) {
    FMarks->erase(FMarks->begin() + index);
  }
}

void TEntryOwnership::Moved(int from, int to) {
  if (FMarks && from != to) {
    const bool mark = (*FMarks)[from];
    FMarks->erase(FMarks->begin() + from);
    FMarks->insert(FMarks->begin() + to, mark);
  }
}

void TEntryOwnership::Swapped(int a, int b) {
  if (FMarks) {
    const bool mark = (*FMarks)[a];
    (*FMarks)[a] = (*FMarks)[b];
    (*FMarks)[b] = mark;
  }
}

void TEntryOwnership::SetOwned(int index, bool owned) {
  if (FMarks) {
    (*FMarks)[index] = owned;
  }
}
