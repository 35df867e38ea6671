#pragma once
// TCommonContainer: the ordered object list of the shared base units (document
// numbering templates, languages, message templates, fiscal device handlers,
// the rows and columns of the editable grid). Typed lists derive from it and
// add typed accessors after its operations.
//
// Ownership: a new list owns its entries. An owning list frees an entry when
// it leaves through Delete, and every entry on Clear and destruction; Remove
// with the free flag false, RemovePointer and ClearPointers only drop entries,
// which then belong to the caller. Owns can be switched at any time: switched
// off, the list frees nothing; switched on again, it frees only the entries
// added from then on, never those it already held without owning them (they
// belong to someone else, and freeing them would free them twice). An owning
// list must hold each object once.
//
// The slots grow in steps of 100 and are released completely by Clear and
// ClearPointers. Nothing here throws: a missing object or an index out of
// range gives none, -1 or false and changes nothing.
#include "foundation/EntryOwnership.h"
#include "platform/Object.h"

#include <QIODevice>

#include <vector>

class TCommonContainer : public TObject {
public:
  TCommonContainer();
  TCommonContainer(const TCommonContainer&) = delete;
  TCommonContainer& operator=(const TCommonContainer&) = delete;
  ~TCommonContainer() override;

  // The item at the index, or none outside 0 .. Count - 1.
  virtual TObject* getPointer(int index) const;
  // The lowest index holding that very object, or -1.
  virtual int getIndex(const TObject* object) const;
  virtual TObject* getFirst() const;
  virtual TObject* getLast() const;
  virtual int getCount() const;
  // FTop: the count minus 1.
  virtual int getZeroCount() const;
  // Takes the object out, freeing it first when freeObject is true (whoever
  // owns it); false when it is not in the list.
  virtual bool Remove(TObject* object, bool freeObject);
  virtual void Add(TObject* APtr);
  // Inserts before the entry at AIndex; an index at or past the end (or
  // negative) appends.
  virtual void Insert(TObject* APtr, int AIndex);
  // Takes the object out and frees it when the list owns it.
  virtual bool Delete(TObject* APtr);
  virtual bool Delete(int AIndex);
  // Takes the object out without freeing it.
  virtual bool RemovePointer(TObject* APtr);
  // Exchanges two entries; nothing when an index is outside the list.
  virtual void Swap(int AIndex1, int AIndex2);
  // Exchanges two objects; nothing when either is not in the list.
  virtual void Swap(TObject* APtr1, TObject* APtr2);
  // Frees the owned entries, then releases the slots.
  virtual void Clear();
  // Releases the slots without freeing any entry.
  virtual void ClearPointers();

  // Properties.
  bool Owns() const { return FOwns.Owns(); }
  void SetOwns(bool owns) { FOwns.SetOwns(owns, getCount()); }
  int Count() const { return getCount(); }
  int ZeroCount() const { return getZeroCount(); }
  TObject* First() const { return getFirst(); }
  TObject* Last() const { return getLast(); }

protected:
  static constexpr int GrowBy = 100;

  std::vector<TObject*> FRecords;  // FSize slots; 0 .. FTop hold the items
  int FTop = -1;
  int FSize = 0;
  TEntryOwnership FOwns;

private:
  void MakeRoom();
  void RemoveAt(int index, bool freeObject);
  void ReleaseSlots();
};

// A TCommonContainer that reads and writes itself through a stream; the
// classes deriving from it supply both operations.
class StreamedContainer : public TCommonContainer {
public:
  virtual void LoadFromStream(QIODevice* stream) = 0;
  virtual void SaveToStream(QIODevice* stream) = 0;
};
