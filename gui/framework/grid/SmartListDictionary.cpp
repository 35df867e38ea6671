/*
 * Keeps id and caption pairs in a vector and finds them by linear search from the front. Delete
 * and GetBitSetCaption both go through IndexOf, so with duplicate ids they act on the earliest
 * record.
 */
#include "gui/framework/grid/SmartListDictionary.h"

#include "platform/Exception.h"

#include <algorithm>

const TSmartListDictItem& TSmartListDictionary::Item(int index) const
{
  if (index < 0 || index >= static_cast<int>(FItems.size()))
    throw ERangeError(QStringLiteral("Dictionary index out of bounds (%1)").arg(index));
  return FItems[static_cast<std::size_t>(index)];
}

std::int32_t TSmartListDictionary::GetIds(int index) const { return Item(index).Id; }
QString TSmartListDictionary::GetCaptions(int index) const { return Item(index).Value; }
int TSmartListDictionary::GetCount() const { return static_cast<int>(FItems.size()); }

void TSmartListDictionary::Add(std::int32_t AId, const QString& AValue)
{
  FItems.push_back({AId, AValue});
}

void TSmartListDictionary::Delete(std::int32_t AId)
{
  const int index = IndexOf(AId);
  if (index >= 0) FItems.erase(FItems.begin() + index);
}

void TSmartListDictionary::Clear() { FItems.clear(); }

void TSmartListDictionary::Copy(const TSmartListDictionary& ASrc)
{
  if (&ASrc != this) FItems = ASrc.FItems;
}

int TSmartListDictionary::IndexOf(std::int32_t AId) const
{
  const auto found = std::find_if(FItems.begin(), FItems.end(), [AId](const auto& item) { return item.Id == AId; });
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

QString TSmartListDictionary::GetBitSetCaption(std::int32_t ABitSet) const
{
  QString result;
  // Unsigned, so that bit 31 can be tested like the others; cast back, it is the most negative id.
  // For 5 with records 4 "C" and 1 "A" the result is "A;C": bit order decides, not insertion
  // order.
  const auto bits = static_cast<std::uint32_t>(ABitSet);
  for (int b = 0; b < 32; ++b) {
    const std::uint32_t bit = std::uint32_t(1) << b;
    if (!(bits & bit)) continue;
    // Only single-bit ids are looked up, so a record with id 3 never appears.
    const int index = IndexOf(static_cast<std::int32_t>(bit));
    if (index < 0) continue;
    if (!result.isEmpty()) result += u';';
    result += FItems[static_cast<std::size_t>(index)].Value;
  }
  return result;
}
