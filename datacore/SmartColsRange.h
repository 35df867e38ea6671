#pragma once
// Column sets: which columns of a business object to store or to retrieve, by
// column id (0 to 4096).
//
// TSmartColsRange creates its TLargeSet only when an operation first needs one,
// so an object whose columns are never restricted carries no flags. A column
// set is therefore in one of two states, without a set or with one (which may
// have no member); both answer IsEmpty true and Contains false while no flag is
// set, and differ in what Clear and the retrieve variant do. Reset is the only
// way back to the state without a set.
//
// Column id 0 stands for all columns: the holders read a set that contains 0 as
// unrestricted. TRetrieveColsRange puts 0 into every set it creates, so a
// retrieve set means all columns until 0 is excluded from it.
//
// Ids above 4096 are ignored by Include and Exclude and never contained.
// Nothing throws except on allocation failure.
#include "datacore/LargeSet.h"

#include <memory>
#include <vector>

class TSmartColsRange {
public:
  using TSet = TLargeSet<unsigned int, 0, 4096>;

  TSmartColsRange() = default;
  // Start without a set, then take the other's state (Assign, AssignSet).
  TSmartColsRange(const TSmartColsRange& other);
  explicit TSmartColsRange(const TSet& set);

  // Makes a new set with no member (the retrieve variant: with 0) the set of
  // this column set; every operation that needs a set calls it.
  virtual void CreateSet();
  virtual ~TSmartColsRange();
  // Other without a set: this one is left without a set; other with a set: a
  // set is created here when there is none and all flags are copied.
  virtual void Assign(const TSmartColsRange& other);
  virtual TSmartColsRange& operator=(const TSmartColsRange& other);
  // A set is created here when there is none, then all flags are copied.
  virtual void AssignSet(const TSet& set);
  virtual TSmartColsRange& operator=(const TSet& set);
  // Releases the set: back to the state without a set.
  virtual void Reset();
  virtual bool Contains(unsigned int columnId) const;
  // Replaces the list's content by every id from 0 to 4096 that Contains
  // answers true for, ascending.
  virtual void GetColumns(std::vector<unsigned int>& columns) const;
  virtual bool IsEmpty() const;
  // With a set: replaces it by a new one from CreateSet; without: nothing.
  virtual void Clear();
  virtual TSmartColsRange& Include(unsigned int columnId);
  virtual TSmartColsRange& Exclude(unsigned int columnId);
  // Adds every member of the other; nothing when the other has no set.
  virtual TSmartColsRange& Union(const TSmartColsRange& other);

  // Whether a set has been created (the state that Clear and Reset differ on).
  bool HasSet() const { return Set != nullptr; }

protected:
  std::unique_ptr<TSet> Set;  // owned; null: no set created

private:
  TSet& EnsureSet();
};

// The column set of the columns to retrieve: each set it creates starts with
// column id 0, so Include of a column on a fresh retrieve set leaves 0 and that
// column in it. Assign and AssignSet overwrite every flag, 0 included.
class TRetrieveColsRange : public TSmartColsRange {
public:
  TRetrieveColsRange() = default;
  TRetrieveColsRange(const TRetrieveColsRange& other) = default;
  TRetrieveColsRange& operator=(const TRetrieveColsRange& other);

  void CreateSet() override;
  TRetrieveColsRange& operator=(const TSmartColsRange& other) override;
};
