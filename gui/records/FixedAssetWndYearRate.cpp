// The fixed asset window's answer to the rate of a year the program cannot
// tell: an answer the year's booked charges rule out is named before
// anything is recalculated, with what the recalculation charges the year at
// each rate offered, and "Wróć" the default.
#include "gui/records/FixedAssetWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "ledger/FixedAsset.h"
#include "ledger/YearRateAnswer.h"

#include <QStringList>

#include <array>

namespace {

constexpr const char* YearRateMessages = "FIXEDASSETWNDMESSAGES";

QString YearRateMonthName(std::uint32_t month)
{
  return VRT_GetListItemW2("NUMBERS", "Months", month - 1);
}

// The months from `first` through December, each run of equal charges
// once: "sierpień–listopad po 533,33 zł, grudzień 533,37 zł".
QString ChargeRunsText(const std::array<Currency, 12>& amounts, std::uint32_t first)
{
  QStringList runs;
  for (std::uint32_t m = first; m >= 1 && m <= 12;) {
    std::uint32_t last = m;
    while (last < 12 && amounts[last] == amounts[m - 1]) ++last;
    const QString amount = MoneyText(amounts[m - 1]);
    runs << (last == m ? LngTextWithArgs(YearRateMessages, "RateAnswerMonth", {YearRateMonthName(m), amount})
                       : LngTextWithArgs(YearRateMessages, "RateAnswerMonths",
                                         {YearRateMonthName(m), YearRateMonthName(last), amount}));
    m = last + 1;
  }
  return runs.join(QStringLiteral(", "));
}

}  // namespace

bool TFixedAssetWnd::ConfirmRateOfYear(const Zkdataspace::TDepreciationYear& year,
                                       const std::vector<Zkdataspace::TRateSetting>& rates, std::size_t& chosen,
                                       Zkdataspace::TPlanMonth start, const Zkdataspace::TBegunRate* begun)
{
  const Zkdataspace::TBookedAgainstRate booked = Zkdataspace::BookedAgainstRate(*FAsset, year, rates[chosen]);
  if (!booked.Contradicted) return true;
  const auto number = static_cast<std::uint32_t>(year.Year);
  // The recalculation reaches the year from the month chosen, or from the
  // month after its last booked one.
  const std::uint32_t first = number == start.Year ? start.Month : Zkdataspace::ProposedRecalculationStart(year);
  QStringList charges;
  for (const Zkdataspace::TRateSetting& rate : rates) {
    const std::array<Currency, 12> amounts = Zkdataspace::YearAtRate(*FAsset, start, number, rate, begun);
    Currency total;
    for (const Currency& amount : amounts) total += amount;
    charges << LngTextWithArgs(YearRateMessages, "RateAnswerCharges",
                               {RateText(rate), ChargeRunsText(amounts, first), MoneyText(total)});
  }
  const QString text = LngTextWithArgs(
      YearRateMessages, "RateOfYearContradicted",
      {QString::number(number), MoneyText(booked.Booked), RateText(rates[chosen]), MoneyText(booked.Charge),
       MoneyText(booked.Yearly), YearRateMonthName(first), QString::number(number), charges.join(u'\n')});
  std::vector<TMsgButton> buttons;
  for (std::size_t i = 0; i < rates.size(); ++i) buttons.push_back({static_cast<int>(100 + i), RateText(rates[i])});
  buttons.push_back({IDCANCEL, VRT_LngStrW(YearRateMessages, "OldValueBack")});
  // "Wróć", the last button, is the default: Return recalculates nothing.
  const int answer = ButtonsMsg(text, buttons, IDCANCEL, MB_ICONWARNING | (static_cast<int>(rates.size()) << 8));
  if (answer < 100 || answer >= static_cast<int>(100 + rates.size())) return false;
  chosen = static_cast<std::size_t>(answer - 100);
  return true;
}
