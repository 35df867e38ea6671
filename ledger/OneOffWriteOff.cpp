#include "ledger/OneOffWriteOff.h"

#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"

namespace Zkdataspace {

namespace {

constexpr std::uint32_t OneOffMethodCode = 3;

struct TOneOffYearLimit {
  int Year;
  std::int64_t Zloty;
};

// 50 000 EUR at the rate of the first working day of October of the year
// before, rounded to a thousand złoty, as published for each year.
constexpr TOneOffYearLimit OneOffYearLimits[] = {
    {2014, 211000},
    {2015, 209000},
    {2016, 212000},
    {2017, 215000},
    {2018, 216000},
    {2019, 214000},
    {2020, 219000},
};

struct TLowValuePeriod {
  int FromYear;
  std::int64_t Zloty;
};

// The limit of art. 22d ust. 1 by the year from which it applies to assets
// taken into use; rows in the order of their years.
constexpr TLowValuePeriod LowValuePeriods[] = {
    {2000, 3500},
    {2018, 10000},
};

}  // namespace

Currency LowValueAssetLimit(TDateTime useDate) {
  if (DateOf(useDate) == ZeroDate) {
    return Currency();
  }
  const int year = YearOf(useDate);
  std::int64_t zloty = 0;
  for (const TLowValuePeriod& period : LowValuePeriods) {
    if (year >= period.FromYear) {
      zloty = period.Zloty;
    }
  }
  return Currency::FromRaw(zloty * Currency::Scale);
}

bool IsLowValueAsset(const TFixedAsset& asset) {
  const Currency limit = LowValueAssetLimit(asset.UseDate);
  return !limit.IsZero() && static_cast<Currency>(asset.InitialValue) <= limit;
}

Currency OneOffWriteOffLimit(int year) {
  for (const TOneOffYearLimit& limit : OneOffYearLimits) {
    if (limit.Year == year) {
      return Currency::FromRaw(limit.Zloty * Currency::Scale);
    }
  }
  return Currency();
}

bool OneOffGroupAllowed(const QString& symbol) {
  QString digits;
  for (const QChar c : symbol) {
    if (c >= u'0' && c <= u'9') {
      digits += c;
    }
  }
  if (digits.isEmpty() || digits.at(0) < u'3' || digits.at(0) > u'8') {
    return false;
  }
  return !digits.startsWith(QLatin1String("741"));
}

TOneOffCheck CheckOneOffWriteOff(const TFixedAsset& asset, int year) {
  TOneOffCheck check;
  check.LowValue = IsLowValueAsset(asset);
  check.GroupOutside = !check.LowValue && !OneOffGroupAllowed(asset.KstSymbol.AsString());
  if (!check.LowValue) {
    check.Total = asset.GetUndepreciatedValue();
  }
  if (const auto* others = dynamic_cast<const TFixedAssetsList*>(asset.Parent)) {
    for (const TFixedAsset* other : ActiveItems<TFixedAsset>(*others)) {
      if (other == &asset || other->Method != OneOffMethodCode || other->Years == nullptr ||
          IsLowValueAsset(*other)) {
        continue;
      }
      if (const TDepreciationYear* charged = other->Years->FindYear(static_cast<std::uint32_t>(year))) {
        check.Total += charged->GetChargedTotal();
      }
    }
  }
  check.Limit = OneOffWriteOffLimit(year);
  check.OverLimit = !check.LowValue && !check.Limit.IsZero() && check.Total > check.Limit;
  return check;
}

}  // namespace Zkdataspace
