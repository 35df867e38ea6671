#pragma once
// CommonContainer<T>: the data core's ordered list of T pointers, and
// CommonIterator<T>, a position in one such list.
//
// Every collection of the data core is one of these: an object's properties and
// sub-objects, the items of an object list, the fields and records of a select
// result, the registries of factories and dictionaries. A class may derive from
// an instance and override single operations; the compound operations call the
// simple ones through their virtual slots, so an override also acts inside them.
//
// Entries: a null pointer is a legal entry and counts; the same pointer may
// stand twice (an owning container must hold each element once). Emptying keeps
// the storage of Items; only the destructor releases it.
//
// Ownership: a new container owns its elements. An owning container destroys
// (delete) what it drops through Remove, Delete, Clear and its destructor;
// RemovePointer, RemovePointerAt and DetachAt never destroy. SetOwnsObjects
// switches at run time: switched off, the container destroys nothing; switched
// on, it owns only the elements added from then on, never those it already held
// without owning them (a property list holding data members, an item list whose
// items are also sub-objects), so switching never leads to double destruction.
//
// Errors: none of its own. An absent element or an index out of range gives
// false, -1 or null and changes nothing; Insert past the end appends. Index
// arguments of the unsigned operations treat a negative number as past the end.
#include "foundation/EntryOwnership.h"

#include <algorithm>
#include <utility>
#include <vector>

template <class T>
class CommonIterator;

template <class T>
class CommonContainer {
public:
  CommonContainer() = default;
  CommonContainer(const CommonContainer&) = delete;
  CommonContainer& operator=(const CommonContainer&) = delete;

  virtual ~CommonContainer() { CommonContainer::Clear(); }
  // Index of the first entry equal to the pointer, or -1.
  virtual int IndexOf(const T* item) const;
  virtual int GetIndex(const T* item) const { return IndexOf(item); }
  // Moves the element to the position (past the end: the last place), shifting
  // the elements between; false when it is absent.
  virtual bool MoveTo(T* item, unsigned position);
  virtual CommonIterator<T> First() { return CommonIterator<T>(this, 0); }
  virtual CommonIterator<T> Last() { return CommonIterator<T>(this, LastIndex()); }
  virtual int Count() const { return static_cast<int>(Items.size()); }
  virtual int LastIndex() const { return Count() - 1; }
  virtual void SetOwnsObjects(bool owns) { OwnsObjects.SetOwns(owns, Count()); }
  virtual bool GetOwnsObjects() const { return OwnsObjects.Owns(); }
  // Appends (null too) and returns the new entry's index.
  virtual int Add(T* item);
  // Inserts before the entry at index; at or past the end it appends.
  virtual void Insert(T* item, unsigned index);
  // Takes out the first occurrence, destroying it when owned.
  virtual bool Remove(T* item);
  virtual bool Delete(unsigned index);
  // Take an entry out without destroying it.
  virtual bool RemovePointer(T* item);
  virtual bool RemovePointerAt(unsigned index);
  // Sets the entry to null in its place; the element is not destroyed.
  virtual bool DetachAt(unsigned index);
  // Moves the element before the target; false when either is absent.
  virtual bool MoveBefore(T* item, T* target);
  virtual bool MoveToIndex(T* item, int index);
  // Moves the element at from so that it stands before the element that stood
  // at to; false when from equals to, when either entry is null or outside the
  // container.
  virtual bool MoveIndex(int from, int to);
  // Exchanges the places of two elements (first occurrences).
  virtual bool Swap(T* a, T* b);
  // Appends every entry of the other container; the pointers are shared, no
  // ownership is transferred. Appending a container to itself changes nothing.
  virtual void AddAll(const CommonContainer<T>& other);
  // Destroys the owned elements from the first to the last, then empties Items.
  virtual void Clear();

  // The entry at the index; null outside 0 .. Count - 1. Virtual, so a
  // container that keeps its entries in another form until asked makes them
  // whichever way it is reached.
  virtual T* At(int index) const { return index >= 0 && index < Count() ? Items[index] : nullptr; }
  // Takes out, in one pass, every entry for which the predicate holds,
  // keeping the others in their order, and returns the entries taken out in
  // their former order. Nothing is destroyed, whatever OwnsObjects says.
  template <class Predicate>
  std::vector<T*> RemovePointersIf(Predicate which);

protected:
  std::vector<T*> Items;
  TEntryOwnership OwnsObjects;

private:
  friend class CommonIterator<T>;

  bool InRange(unsigned index) const { return index < Items.size(); }
  void Replace(int index, T* item);
  T* Take(unsigned index);
};

// A plain value: a position in one container, which it does not own and must
// not outlive. It keeps only the index, so after insertions or removals it
// stands at the same index, which may hold another element. Comparisons look
// at positions alone. Set, Get and SetFrom outside the container do nothing and
// yield null.
template <class T>
class CommonIterator {
public:
  CommonIterator(CommonContainer<T>* container, int position) : Position(position), Container(container) {}
  CommonIterator(const CommonIterator&) = default;
  CommonIterator& operator=(const CommonIterator&) = default;

  virtual ~CommonIterator() = default;
  // Stores the other iterator's Current element at this position.
  virtual CommonIterator& SetFrom(CommonIterator other);
  // Stores the pointer at this position; the old entry is not destroyed.
  virtual CommonIterator& Set(T* item);
  // Null at position -1.
  virtual T* Current();
  virtual T* Get();
  virtual bool Next();
  virtual bool Prev();
  virtual bool operator==(const CommonIterator& other) const { return Position == other.Position; }
  virtual bool operator!=(const CommonIterator& other) const { return Position != other.Position; }
  virtual bool operator>(const CommonIterator& other) const { return Position > other.Position; }
  virtual bool operator<(const CommonIterator& other) const { return Position < other.Position; }
  virtual bool operator>=(const CommonIterator& other) const { return Position >= other.Position; }
  virtual bool operator<=(const CommonIterator& other) const { return Position <= other.Position; }
  virtual bool IsFirst() const { return Position == 0; }
  virtual bool IsLast() const { return Position == Container->LastIndex(); }
  virtual int GetPosition() const { return Position; }

protected:
  int Position;
  CommonContainer<T>* Container;

private:
  // An empty container puts the iterator at -1; a negative position becomes 0.
  void Normalize();
};

template <class T>
int CommonContainer<T>::IndexOf(const T* item) const {
  for (size_t i = 0; i < Items.size(); ++i) {
    if (Items[i] == item) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

template <class T>
bool CommonContainer<T>::MoveTo(T* item, unsigned position) {
  const int from = IndexOf(item);
  if (from < 0) {
    return false;
  }
  const unsigned last = static_cast<unsigned>(Count() - 1);
  const int to = static_cast<int>(position > last ? last : position);
  if (to == from) {
    return true;
  }
  if (to > from) {
    std::move(Items.begin() + from + 1, Items.begin() + to + 1, Items.begin() + from);
  } else {
    std::move_backward(Items.begin() + to, Items.begin() + from, Items.begin() + from + 1);
  }
  Items[to] = item;
  OwnsObjects.Moved(from, to);
  return true;
}

template <class T>
int CommonContainer<T>::Add(T* item) {
  Items.push_back(item);
  OwnsObjects.Inserted(static_cast<int>(Items.size()) - 1);
  return LastIndex();
}

template <class T>
void CommonContainer<T>::Insert(T* item, unsigned index) {
  if (index < static_cast<unsigned>(Count())) {
    Items.insert(Items.begin() + index, item);
    OwnsObjects.Inserted(static_cast<int>(index));
  } else {
    Items.push_back(item);
    OwnsObjects.Inserted(static_cast<int>(Items.size()) - 1);
  }
}

template <class T>
bool CommonContainer<T>::Remove(T* item) {
  const int index = IndexOf(item);
  if (index < 0) {
    return false;
  }
  const bool owned = OwnsObjects.IsOwned(index);
  T* taken = Take(static_cast<unsigned>(index));
  if (owned) {
    delete taken;
  }
  return true;
}

template <class T>
bool CommonContainer<T>::Delete(unsigned index) {
  if (!InRange(index)) {
    return false;
  }
  const bool owned = OwnsObjects.IsOwned(static_cast<int>(index));
  T* taken = Take(index);
  if (owned) {
    delete taken;
  }
  return true;
}

template <class T>
bool CommonContainer<T>::RemovePointer(T* item) {
  const int index = IndexOf(item);
  if (index < 0) {
    return false;
  }
  Take(static_cast<unsigned>(index));
  return true;
}

template <class T>
bool CommonContainer<T>::RemovePointerAt(unsigned index) {
  if (!InRange(index)) {
    return false;
  }
  Take(index);
  return true;
}

template <class T>
bool CommonContainer<T>::DetachAt(unsigned index) {
  if (!InRange(index)) {
    return false;
  }
  Items[index] = nullptr;
  return true;
}

template <class T>
bool CommonContainer<T>::MoveBefore(T* item, T* target) {
  const int from = IndexOf(item);
  const int to = IndexOf(target);
  if (from < 0 || to < 0) {
    return false;
  }
  return MoveIndex(from, to);
}

template <class T>
bool CommonContainer<T>::MoveToIndex(T* item, int index) {
  const int from = IndexOf(item);
  if (from < 0) {
    return false;
  }
  return MoveIndex(from, index);
}

template <class T>
bool CommonContainer<T>::MoveIndex(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count()) {
    return false;
  }
  T* item = Items[from];
  if (item == nullptr || Items[to] == nullptr) {
    return false;
  }
  // A move made of an insertion and a removal must not change whether the
  // container owns the element.
  const bool owned = OwnsObjects.IsOwned(from);
  Insert(item, static_cast<unsigned>(to));
  RemovePointerAt(static_cast<unsigned>(from < to ? from : from + 1));
  const int now = from < to ? to - 1 : to;
  if (At(now) == item) {
    OwnsObjects.SetOwned(now, owned);
  }
  return true;
}

template <class T>
bool CommonContainer<T>::Swap(T* a, T* b) {
  const int indexA = IndexOf(a);
  const int indexB = IndexOf(b);
  if (indexA < 0 || indexB < 0) {
    return false;
  }
  std::swap(Items[indexA], Items[indexB]);
  OwnsObjects.Swapped(indexA, indexB);
  return true;
}

template <class T>
void CommonContainer<T>::AddAll(const CommonContainer<T>& other) {
  if (&other == this) {
    return;
  }
  const int count = other.Count();
  for (int i = 0; i < count; ++i) {
    Add(other.At(i));
  }
}

template <class T>
void CommonContainer<T>::Clear() {
  // Items is emptied before any element is destroyed, so a destructor that
  // looks at the container finds it consistent; its storage is kept.
  std::vector<T*> dropped;
  dropped.swap(Items);
  for (size_t i = 0; i < dropped.size(); ++i) {
    if (!OwnsObjects.IsOwned(static_cast<int>(i))) {
      dropped[i] = nullptr;
    }
  }
  OwnsObjects.Cleared();
  for (T* item : dropped) {
    delete item;
  }
  dropped.clear();
  if (Items.empty()) {
    Items.swap(dropped);
  }
}

template <class T>
template <class Predicate>
std::vector<T*> CommonContainer<T>::RemovePointersIf(Predicate which) {
  std::vector<T*> taken;
  std::vector<int> takenAt;
  size_t kept = 0;
  for (size_t i = 0; i < Items.size(); ++i) {
    T* item = Items[i];
    if (which(item)) {
      taken.push_back(item);
      takenAt.push_back(static_cast<int>(i));
    } else {
      Items[kept++] = item;
    }
  }
  Items.resize(kept);
  // From the back, so that each index still names the entry it named.
  for (auto index = takenAt.rbegin(); index != takenAt.rend(); ++index) {
    OwnsObjects.Removed(*index);
  }
  return taken;
}

template <class T>
void CommonContainer<T>::Replace(int index, T* item) {
  Items[index] = item;
  OwnsObjects.Replaced(index);
}

template <class T>
T* CommonContainer<T>::Take(unsigned index) {
  T* item = Items[index];
  Items.erase(Items.begin() + index);
  OwnsObjects.Removed(static_cast<int>(index));
  return item;
}

template <class T>
CommonIterator<T>& CommonIterator<T>::SetFrom(CommonIterator other) {
  Normalize();
  T* item = other.Current();
  if (Position >= 0 && Position < Container->Count()) {
    Container->Replace(Position, item);
  }
  return *this;
}

template <class T>
CommonIterator<T>& CommonIterator<T>::Set(T* item) {
  Normalize();
  if (Position >= 0 && Position < Container->Count()) {
    Container->Replace(Position, item);
  }
  return *this;
}

template <class T>
T* CommonIterator<T>::Current() {
  Normalize();
  return Position == -1 ? nullptr : Container->At(Position);
}

template <class T>
T* CommonIterator<T>::Get() {
  Normalize();
  return Container->At(Position);
}

template <class T>
bool CommonIterator<T>::Next() {
  Normalize();
  if (Position < Container->LastIndex()) {
    ++Position;
    return true;
  }
  return false;
}

template <class T>
bool CommonIterator<T>::Prev() {
  if (Position > 0) {
    --Position;
    return true;
  }
  return false;
}

template <class T>
void CommonIterator<T>::Normalize() {
  if (Container->Count() == 0) {
    Position = -1;
  } else if (Position < 0) {
    Position = 0;
  }
}
