/*
 * Sums up a stock-taking table for the first months of a year or for the whole year: the opening
 * lines, the closing lines, and the opening total less the closing stock. Both summaries read live
 * lines and gather them through AddMention, which merges lines of one date and type. The months'
 * summary picks its closing lines itself; the year's takes them from GetYearEnd.
 */
#include "ledger/PeriodStockTaking.h"

#include "ledger/StockTaking.h"

#include <algorithm>

namespace Zkdataspace {

namespace {

constexpr std::int32_t LastMonthOfYear = 12;

void Mention(std::vector<TStockTakingMention>& mentions, const TStockTakingInfoItem& line) {
  AddMention(mentions, {line.EntryDate, line.Type, line.Value});
}

// Calls visit for every line of the table not marked deleted.
template <class TVisit>
void ForLines(const TStockTakingTable& table, TVisit visit) {
  for (const TStockTakingInfoItem* line : table.GetLiveLines()) {
    visit(*line);
  }
}

std::vector<TStockTakingMention> OpeningOf(const TStockTakingTable& table) {
  std::vector<TStockTakingMention> opening;
  ForLines(table, [&](const TStockTakingInfoItem& line) {
    if (line.Type == StockTakingType::Beginning) {
      Mention(opening, line);
    }
  });
  return opening;
}

}  // namespace

void AddMention(std::vector<TStockTakingMention>& mentions, const TStockTakingMention& mention) {
  const auto same = std::find_if(mentions.begin(), mentions.end(), [&](const TStockTakingMention& other) {
    return other.Date == mention.Date && other.Type == mention.Type;
  });
  if (same != mentions.end()) {
    same->Value += mention.Value;
    return;
  }
  // Goes before the first later date, so the list stays ascending and mentions of one date keep
  // the order they came in.
  mentions.insert(std::find_if(mentions.begin(), mentions.end(),
                               [&](const TStockTakingMention& other) { return other.Date > mention.Date; }),
                  mention);
}

TPeriodStockTaking PeriodStockTaking(const TStockTakingTable& table, std::int32_t year, std::int32_t lastMonth) {
  TPeriodStockTaking period;
  // For 2019 and lastMonth 2 this is 28 February 2019.
  period.End = LastDayOfMonth(EncodeDate(year, std::clamp(lastMonth, 1, LastMonthOfYear), 1));
  std::vector<TStockTakingMention> closing;
  std::vector<TStockTakingMention> onLastDay;
  ForLines(table, [&](const TStockTakingInfoItem& line) {
    const TDateTime date = line.EntryDate;
    if (YearOf(date) != year || MonthOf(date) > lastMonth) {
      return;
    }
    if (line.Type == StockTakingType::End) {
      Mention(closing, line);
    } else if (line.Type == StockTakingType::MidYear && date == period.End) {
      Mention(onLastDay, line);
    } else if ((line.Type == StockTakingType::MidYear && MonthOf(date) == lastMonth) || date == period.End) {
      // Taken on another day of the last month, or the opening one of a
      // business begun on the period's last day.
      Mention(period.NotAtEnd, line);
    }
  });
  // End lines win whatever their day within the period; mid-year lines of the last day count only
  // when there are none, so the two are never added together.
  period.AtEnd = !closing.empty() ? std::move(closing) : std::move(onLastDay);
  if (period.AtEnd.empty()) {
    // Opening and Difference are left at their defaults here, so check NoneAtEnd before using
    // them.
    period.NoneAtEnd = true;
    return period;
  }
  period.NotAtEnd.clear();
  period.Opening = OpeningOf(table);
  Currency stock;
  for (const TStockTakingMention& mention : period.AtEnd) {
    stock += mention.Value;
  }
  // Negative when the stock has grown: 1000 at opening against 1200 at closing gives -200.
  period.Difference = static_cast<Currency>(table.OpeningTotal) - stock;
  return period;
}

TPeriodStockTaking YearStockTaking(const TStockTakingTable& table, std::int32_t year) {
  TPeriodStockTaking period;
  period.End = EncodeDate(year, LastMonthOfYear, 31);
  period.Opening = OpeningOf(table);
  const TYearEnd end = table.GetYearEnd();
  period.Difference = static_cast<Currency>(table.OpeningTotal) - end.Value;
  period.NoClosingStockTaking = end.NoClosingStockTaking();
  const std::vector<const TStockTakingInfoItem*> lines = table.GetLiveLines();
  // These are positions in the live lines, not in the whole table.
  for (const std::size_t i : end.Lines) {
    Mention(period.AtEnd, *lines[i]);
  }
  return period;
}

}  // namespace Zkdataspace
