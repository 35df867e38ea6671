/*
 * Picks a count's form from its last digits and uses the form's number as the position in the
 * word's stored list, so the enum values must keep the order of those lists.
 */
#include "foundation/PluralTexts.h"

#include "foundation/TextLookup.h"

TPluralForm PluralFormOf(std::int64_t count)
{
  // The magnitude's last two digits decide; -(INT64_MIN) is not needed for that.
  const std::int64_t lastTwo = count < 0 ? -(count % 100) : count % 100;
  if (count == 1 || count == -1) return TPluralForm::One;
  const std::int64_t last = lastTwo % 10;
  // 22 leaves 2 and 22, so Few; 112 leaves 2 and 12, so Many.
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return TPluralForm::Few;
  return TPluralForm::Many;
}

QString PluralWord(const QByteArray& key, std::int64_t count)
{
  return TextLookup().GetListItem("PLURALS", key, static_cast<int>(PluralFormOf(count)));
}

QString CountedText(const QByteArray& key, std::int64_t count)
{
  return QString::number(count) + u' ' + PluralWord(key, count);
}
