#pragma once
// TSmartListDictionary: the id/caption table of a dtInt or dtBitSet column of
// the editable grid, in insertion order. Ids are not checked for uniqueness;
// the first record with an id wins every lookup. Ids and Captions raise
// ERangeError for a position outside 0..Count-1.
#include <QString>

#include <cstdint>
#include <vector>

struct TSmartListDictItem {
  std::int32_t Id = 0;
  QString Value;
};

class TSmartListDictionary {
public:
  TSmartListDictionary() = default;
  virtual ~TSmartListDictionary() = default;

  virtual std::int32_t GetIds(int index) const;
  virtual QString GetCaptions(int index) const;
  virtual int GetCount() const;
  virtual void Add(std::int32_t AId, const QString& AValue);
  // Removes the first record with the id; nothing when there is none.
  virtual void Delete(std::int32_t AId);
  virtual void Clear();
  // Replaces every record by a copy of the source's, in order.
  virtual void Copy(const TSmartListDictionary& ASrc);
  // Position of the first record with the id, -1 when none.
  virtual int IndexOf(std::int32_t AId) const;
  // Captions of the records whose id is a bit set in ABitSet, bit 0 upwards,
  // joined by ";"; bits without a record are skipped.
  virtual QString GetBitSetCaption(std::int32_t ABitSet) const;

  int Count() const { return GetCount(); }
  std::int32_t Ids(int index) const { return GetIds(index); }
  QString Captions(int index) const { return GetCaptions(index); }

private:
  const TSmartListDictItem& Item(int index) const;
  std::vector<TSmartListDictItem> FItems;
};
