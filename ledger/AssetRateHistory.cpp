#include "ledger/AssetRateHistory.h"

#include "foundation/Currency.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/PlanValueChange.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace Zkdataspace {

namespace {

constexpr char16_t ValueMark = u'w';

// Kept changes in the order they count: by year, then month.
template <typename TChange>
void SortByMonth(std::vector<TChange>& changes) {
  std::stable_sort(changes.begin(), changes.end(), [](const TChange& a, const TChange& b) {
    return a.FromYear != b.FromYear ? a.FromYear < b.FromYear : a.FromMonth < b.FromMonth;
  });
}

// The kept changes of value, one a line (TValueChange).
QStringList ValueLines(const std::vector<TValueChange>& changes) {
  QStringList lines;
  for (const TValueChange& change : changes) {
    lines << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(QChar(ValueMark))
                 .arg(change.FromYear)
                 .arg(change.FromMonth)
                 .arg(change.Before.Raw())
                 .arg(change.After.Raw());
  }
  return lines;
}

// One change a line: the year, the rate as a fraction and the multiplier,
// then the month where it is not January; then the changes of value.
QString ChangesText(const std::vector<TRateChange>& changes, const std::vector<TValueChange>& values) {
  QStringList lines;
  for (const TRateChange& change : changes) {
    QString line = QStringLiteral("%1 %2 %3")
                       .arg(change.FromYear)
                       .arg(QString::number(change.Setting.Rate, 'g', 15))
                       .arg(QString::number(change.Setting.Multiplier, 'g', 15));
    if (change.FromMonth > 1) {
      line += QStringLiteral(" %1").arg(change.FromMonth);
    }
    lines << line;
    if (change.Ground != TCoefficientGround::NotShown) {
      lines << QStringLiteral("ground %1 %2 %3")
                   .arg(change.FromYear)
                   .arg(change.FromMonth)
                   .arg(change.Ground == TCoefficientGround::TechnicalProgress ? QStringLiteral("p3")
                                                                             : QStringLiteral("p12"));
    }
  }
  lines << ValueLines(values);
  return lines.join(u'\n');
}

// The rate changes' lines, the value changes kept as they are.
QString ChangesText(const TFixedAsset& asset, const std::vector<TRateChange>& changes) {
  return ChangesText(changes, ValueChangesOf(asset));
}

// A rate or multiplier held to four decimals, as the window holds them.
Currency HeldFigure(double value) { return Currency(value).Rounded(4); }

// Whether the change counts later than (year, month).
bool CountsAfter(const TRateChange& change, std::uint32_t year, std::uint32_t month) {
  return change.FromYear > year || (change.FromYear == year && change.FromMonth > month);
}

// The rate a year stores (a multiplier above 0), without what its months
// prove: the earlier format's mark (857) was written only beside stored
// rates.
std::optional<TRateSetting> StoredRateOf(const TDepreciationYear& year) {
  const double multiplier = year.RateMultiplier;
  if (multiplier <= 0) {
    return std::nullopt;
  }
  return TRateSetting{std::max(static_cast<double>(year.Rate), 0.0), multiplier};
}

// The changes a file of the format before the list (ZK640KRV19) kept as a
// mark on a plan year, the last tax year a changed rate left at that year's
// rate (857): each mark's year's rate up to the mark, from the year after
// the mark before it (the first from the first charge), and the asset's
// rate now from the year after the last mark. Two years marked alike: the
// later year's rate counts. Empty without a mark.
std::vector<TRateChange> ChangesOfEarlierFormat(const TFixedAsset& asset) {
  std::vector<TRateChange> changes;
  if (asset.Years == nullptr) {
    return changes;
  }
  struct TMark {
    std::uint32_t Through;
    std::uint32_t Year;
    TRateSetting Rate;
  };
  std::vector<TMark> marks;
  for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    const std::uint32_t mark = year->RateKeptThrough;
    const std::optional<TRateSetting> own = StoredRateOf(*year);
    if (own && mark != 0 && mark >= year->Year) {
      marks.push_back({mark, year->Year, *own});
    }
  }
  std::stable_sort(marks.begin(), marks.end(), [](const TMark& a, const TMark& b) {
    return a.Through != b.Through ? a.Through < b.Through : a.Year < b.Year;
  });
  std::uint32_t from = 0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (i + 1 < marks.size() && marks[i + 1].Through == marks[i].Through) {
      continue;  // the later year marked alike counts
    }
    changes.push_back({from, marks[i].Rate});
    from = marks[i].Through + 1;
  }
  if (!changes.empty()) {
    changes.push_back({from, {asset.Rate, static_cast<double>(asset.RateMultiplier)}});
  }
  return changes;
}

// The changes without those that charge what is in force before them
// already (a change dated before a kept one that it replaces, equal to the
// rate in force at its month): the record keeps only what changes
// something, so no printout names a change from a rate to itself. The
// first, the rate from the first charge, always stays.
std::vector<TRateChange> WithoutRepeats(std::vector<TRateChange> changes) {
  std::vector<TRateChange> kept;
  for (const TRateChange& change : changes) {
    if (!kept.empty() && HeldFigure(kept.back().Setting.Rate) == HeldFigure(change.Setting.Rate) &&
        HeldFigure(kept.back().Setting.Multiplier) == HeldFigure(change.Setting.Multiplier)) {
      continue;
    }
    kept.push_back(change);
  }
  return kept;
}

// Clears the earlier format's marks (857): the list (841) holds them.
void ClearEarlierFormatMarks(TFixedAsset& asset) {
  if (asset.Years == nullptr) {
    return;
  }
  for (TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
    if (year->RateKeptThrough != 0u) {
      year->RateKeptThrough = 0u;
    }
  }
}

}  // namespace

std::vector<TRateChange> RateChangesOf(const TFixedAsset& asset) {
  std::vector<TRateChange> changes;
  const QString text = asset.RateChanges;
  if (text.isEmpty()) {
    return ChangesOfEarlierFormat(asset);
  }
  for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    // A ground belongs to the change read just before it.
    if (parts.size() == 4 && parts[0] == QStringLiteral("ground")) {
      if (!changes.empty() && QString::number(changes.back().FromYear) == parts[1] &&
          QString::number(changes.back().FromMonth) == parts[2]) {
        changes.back().Ground = parts[3] == QStringLiteral("p3")    ? TCoefficientGround::TechnicalProgress
                                : parts[3] == QStringLiteral("p12") ? TCoefficientGround::ConditionsOfUse
                                                                    : TCoefficientGround::NotShown;
      }
      continue;
    }
    if (parts.size() != 3 && parts.size() != 4) {
      continue;
    }
    bool yearOk = false;
    bool rateOk = false;
    bool multiplierOk = false;
    bool monthOk = true;
    TRateChange change;
    change.FromYear = parts[0].toUInt(&yearOk);
    change.Setting.Rate = parts[1].toDouble(&rateOk);
    change.Setting.Multiplier = parts[2].toDouble(&multiplierOk);
    if (parts.size() == 4) {
      change.FromMonth = parts[3].toUInt(&monthOk);
      monthOk = monthOk && change.FromMonth >= 1 && change.FromMonth <= 12 && change.FromYear != 0;
    }
    if (yearOk && rateOk && multiplierOk && monthOk && change.Setting.Rate >= 0 && change.Setting.Multiplier > 0) {
      changes.push_back(change);
    }
  }
  SortByMonth(changes);
  return changes;
}

std::vector<TValueChange> ValueChangesOf(const TFixedAsset& asset) {
  std::vector<TValueChange> changes;
  const QString text = asset.RateChanges;
  for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 5 || parts[0] != QChar(ValueMark)) {
      continue;
    }
    bool yearOk = false;
    bool monthOk = false;
    bool beforeOk = false;
    bool afterOk = false;
    TValueChange change;
    change.FromYear = parts[1].toUInt(&yearOk);
    change.FromMonth = parts[2].toUInt(&monthOk);
    change.Before = Currency::FromRaw(parts[3].toLongLong(&beforeOk));
    change.After = Currency::FromRaw(parts[4].toLongLong(&afterOk));
    if (yearOk && monthOk && beforeOk && afterOk && change.FromYear != 0 && change.FromMonth >= 1 &&
        change.FromMonth <= 12) {
      changes.push_back(change);
    }
  }
  SortByMonth(changes);
  return changes;
}

void RecordValueChange(TFixedAsset& asset, Currency before, Currency after, std::uint32_t fromYear,
                       std::uint32_t fromMonth) {
  if (before == after || fromYear == 0) {
    return;
  }
  fromMonth = std::clamp<std::uint32_t>(fromMonth, 1, 12);
  std::vector<TValueChange> values = ValueChangesOf(asset);
  std::erase_if(values, [fromYear, fromMonth](const TValueChange& c) {
    return c.FromYear > fromYear || (c.FromYear == fromYear && c.FromMonth >= fromMonth);
  });
  values.push_back({fromYear, fromMonth, before, after});
  asset.RateChanges = ChangesText(RateChangesOf(asset), values);
}

std::optional<Currency> ValueHeldAt(const TFixedAsset& asset, std::uint32_t year, std::uint32_t month) {
  for (const TValueChange& change : ValueChangesOf(asset)) {
    if (change.FromYear > year || (change.FromYear == year && change.FromMonth > month)) {
      return change.Before;
    }
  }
  return std::nullopt;
}

std::vector<TRateChange> RateChangesWithinYear(const TFixedAsset& asset, std::uint32_t year) {
  std::vector<TRateChange> changes = RateChangesOf(asset);
  std::erase_if(changes, [year](const TRateChange& c) { return c.FromYear != year || c.FromMonth <= 1; });
  return changes;
}

void RecordRateChange(TFixedAsset& asset, TRateSetting before, TRateSetting after, std::uint32_t fromYear,
                      std::uint32_t fromMonth, std::optional<TRateSetting> typedFrom) {
  fromMonth = std::clamp<std::uint32_t>(fromMonth, 1, 12);
  std::vector<TRateChange> changes;
  if (fromYear != 0) {
    const bool earlierFormat = static_cast<QString>(asset.RateChanges).isEmpty();
    const std::vector<TRateChange> kept = RateChangesOf(asset);
    changes = kept;
    if (changes.empty()) {
      changes.push_back({0, before});
    } else if (earlierFormat) {
      // The earlier format's rate after its mark is the one charged before
      // this change, whatever the asset's rate reads by now.
      changes.back().Setting = before;
    }
    // What the change moves: the rate, the multiplier or both, as the user
    // typed it where that is known (`typedFrom`: a coefficient typed alone
    // concerns the coefficient, whatever rate is in force at its month, and
    // replaces the later change of it even where it charges what is in
    // force there); otherwise what differs at its month.
    const TRateSetting from = typedFrom.value_or(before);
    const bool rateMoved = HeldFigure(from.Rate) != HeldFigure(after.Rate);
    const bool multiplierMoved = HeldFigure(from.Multiplier) != HeldFigure(after.Multiplier);
    const bool moves = rateMoved || multiplierMoved;
    const TRateChange at{fromYear, {}, fromMonth};
    std::vector<TRateChange> merged;
    TRateSetting inForce = before;
    TRateSetting previous = before;
    bool placed = false;
    // The change placed: what it moves, over what is in force before it.
    const auto placedChange = [&]() -> TRateChange {
      if (!moves) {
        return {fromYear, after, fromMonth};
      }
      return {fromYear,
              {rateMoved ? after.Rate : inForce.Rate, multiplierMoved ? after.Multiplier : inForce.Multiplier},
              fromMonth};
    };
    for (const TRateChange& change : changes) {
      const bool later = change.FromYear != 0 && !CountsAfter(at, change.FromYear, change.FromMonth);
      if (!later) {
        merged.push_back(change);
        inForce = change.Setting;
        previous = change.Setting;
        continue;
      }
      if (!placed) {
        merged.push_back(placedChange());
        placed = true;
      }
      // A later change keeps what it moved that this change does not: a
      // coefficient kept from a later month over a rate changed from a
      // January, a rate kept from a later January over a coefficient.
      const bool itsRate = HeldFigure(previous.Rate) != HeldFigure(change.Setting.Rate);
      const bool itsMultiplier = HeldFigure(previous.Multiplier) != HeldFigure(change.Setting.Multiplier);
      previous = change.Setting;
      const bool keepsRate = itsRate && !rateMoved && moves;
      const bool keepsMultiplier = itsMultiplier && !multiplierMoved && moves;
      if (!keepsRate && !keepsMultiplier) {
        continue;
      }
      const TRateSetting last = merged.back().Setting;
      merged.push_back({change.FromYear,
                        {keepsRate ? change.Setting.Rate : last.Rate,
                         keepsMultiplier ? change.Setting.Multiplier : last.Multiplier},
                        change.FromMonth});
    }
    if (!placed) {
      merged.push_back(placedChange());
    }
    changes = WithoutRepeats(std::move(merged));
  }
  asset.RateChanges = ChangesText(asset, changes);
  ClearEarlierFormatMarks(asset);
}

void KeepGroundOfChange(TFixedAsset& asset, std::uint32_t fromYear, std::uint32_t fromMonth,
                        TCoefficientGround ground) {
  std::vector<TRateChange> changes = RateChangesOf(asset);
  bool found = false;
  for (TRateChange& change : changes) {
    if (change.FromYear == fromYear && change.FromMonth == fromMonth) {
      change.Ground = ground;
      found = true;
    }
  }
  if (found && !static_cast<QString>(asset.RateChanges).isEmpty()) {
    asset.RateChanges = ChangesText(asset, changes);
  }
}

bool SeedRateChanges(TFixedAsset& asset) {
  const QString text = asset.RateChanges;
  const std::vector<TRateChange> seeded = text.isEmpty() ? ChangesOfEarlierFormat(asset) : std::vector<TRateChange>();
  bool marked = false;
  if (asset.Years != nullptr) {
    for (const TDepreciationYear* year : ActiveItems<TDepreciationYear>(*asset.Years)) {
      marked = marked || year->RateKeptThrough != 0u;
    }
  }
  if (!seeded.empty()) {
    asset.RateChanges = ChangesText(asset, seeded);
  }
  ClearEarlierFormatMarks(asset);
  return marked;
}

std::uint32_t LastYearBeforeNextChange(const TFixedAsset& asset, std::uint32_t year) {
  for (const TRateChange& change : RateChangesOf(asset)) {
    if (change.FromYear > year) {
      return change.FromYear - 1;
    }
  }
  return 0;
}

std::uint32_t LastYearBeforeLastChange(const TFixedAsset& asset) {
  const std::vector<TRateChange> changes = RateChangesOf(asset);
  return changes.empty() || changes.back().FromYear == 0 ? 0 : changes.back().FromYear - 1;
}

bool ChargeAlike(std::uint32_t method, TRateSetting a, TRateSetting b) {
  if (method == DepreciationMethod::OneOff) {
    return true;
  }
  const auto held = [](double value) { return Currency(value * 100.0).Rounded(4); };
  if (method == DepreciationMethod::StraightLine) {
    return held(a.Rate * a.Multiplier) == held(b.Rate * b.Multiplier);
  }
  return held(a.Rate) == held(b.Rate) && held(a.Multiplier) == held(b.Multiplier);
}

TRateSetting RateOfYearToAdd(const TFixedAsset& asset, std::uint32_t year) {
  const std::vector<TRateChange> changes = RateChangesOf(asset);
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    if (!CountsAfter(*change, year, 1)) {
      return change->Setting;
    }
  }
  return {asset.Rate, static_cast<double>(asset.RateMultiplier)};
}

std::optional<TRateSetting> RateOfAssetYear(const TFixedAsset& asset, std::uint32_t year) {
  if (asset.Years != nullptr) {
    if (const TDepreciationYear* own = asset.Years->FindYear(year)) {
      return RateOfPlanYear(*own);
    }
  }
  return RateOfYearToAdd(asset, year);
}

std::optional<TRateSetting> RateInForceAt(const TFixedAsset& asset, std::uint32_t year, std::uint32_t month) {
  std::optional<TRateSetting> rate = RateOfAssetYear(asset, year);
  for (const TRateChange& change : RateChangesWithinYear(asset, year)) {
    if (change.FromMonth <= month) {
      rate = change.Setting;
    }
  }
  return rate;
}

TChangeYears ChangeYearsOf(const TFixedAsset& asset, TDateTime today) {
  TChangeYears years;
  const std::uint32_t booked = LastYearBegun(asset);
  const TDateTime firstCharge = DateOf(static_cast<TDateTime>(asset.DepreciationStartDate));
  const auto thisYear = static_cast<std::uint32_t>(std::max(YearOf(today), 0));
  if (booked == 0 && (firstCharge == ZeroDate || DateOf(today) <= firstCharge)) {
    return years;  // not charged yet: from the first charge
  }
  if (booked != 0 && booked >= thisYear) {
    years.FromYear = booked + 1;
    return years;
  }
  years.Asked = true;
  years.First = booked != 0 ? booked + 1 : static_cast<std::uint32_t>(std::max(YearOf(firstCharge), 0));
  years.Last = std::max(thisYear + 1, years.First);
  return years;
}

}  // namespace Zkdataspace
