#include "ledger/PlanMonthValues.h"

#include "ledger/DepreciationPlan.h"

#include <QString>
#include <QStringList>

namespace Zkdataspace {

namespace {

// The kept values: each the month it ends before and its value.
struct TKept {
  std::uint32_t Before = 0;
  Currency Value;
};

std::vector<TKept> KeptValues(const TDepreciationYear& year) {
  std::vector<TKept> kept;
  const QString text = year.MonthValues.AsString();
  for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
    const int separator = part.indexOf(u'=');
    bool monthRead = false;
    bool valueRead = false;
    const std::uint32_t before = separator < 0 ? 0 : part.left(separator).toUInt(&monthRead);
    const qint64 raw = separator < 0 ? 0 : part.mid(separator + 1).toLongLong(&valueRead);
    // A part that is no month and value says nothing: it is left out.
    if (!monthRead || !valueRead || before < 2 || before > 12 || raw < 0 ||
        (!kept.empty() && before <= kept.back().Before)) {
      continue;
    }
    kept.push_back({before, Currency::FromRaw(raw)});
  }
  return kept;
}

void Store(TDepreciationYear& year, const std::vector<TKept>& kept) {
  QStringList parts;
  for (const TKept& value : kept) {
    parts << QString::number(value.Before) + u'=' + QString::number(value.Value.Raw());
  }
  year.MonthValues = parts.join(u';');
}

std::optional<Currency> Known(Currency value) {
  return value.IsZero() ? std::nullopt : std::optional<Currency>(value);
}

}  // namespace

void KeepValueOfEarlierMonths(TDepreciationYear& year, std::uint32_t from, std::uint32_t first, Currency value) {
  if (from <= first || from > 12) {
    if (from <= first) {
      Store(year, {});
    }
    return;
  }
  const std::vector<TKept> before = KeptValues(year);
  std::vector<TKept> kept;
  // The month before `from` was charged at the value of the first part
  // that ends after it, else at the year's own value.
  Currency last = year.GrossValue;
  bool found = false;
  for (const TKept& part : before) {
    if (part.Before < from) {
      kept.push_back(part);
    } else if (!found) {
      last = part.Value;
      found = true;
    }
  }
  kept.push_back({from, last});
  // Parts at the value now merge into the months that follow them.
  while (!kept.empty() && kept.back().Value == value) {
    kept.pop_back();
  }
  Store(year, kept);
}

std::vector<TMonthsValue> ValuesOfMonths(const TDepreciationYear& year) {
  std::vector<TMonthsValue> values;
  std::uint32_t from = 1;
  for (const TKept& part : KeptValues(year)) {
    values.push_back({from, Known(part.Value)});
    from = part.Before;
  }
  values.push_back({from, Known(year.GrossValue)});
  return values;
}

std::optional<Currency> ValueOfMonth(const std::vector<TMonthsValue>& values, std::uint32_t month) {
  std::optional<Currency> value;
  for (const TMonthsValue& part : values) {
    if (part.FromMonth <= month) {
      value = part.Value;
    }
  }
  return value;
}

}  // namespace Zkdataspace
