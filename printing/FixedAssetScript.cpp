#include "printing/FixedAssetScript.h"

#include "foundation/DisplayTexts.h"
#include "foundation/TextLookup.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/AssetRegisterFigures.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "ledger/PlanMonthValues.h"
#include "printing/AssetRateTexts.h"
#include "printing/PrintoutText.h"
#include "printing/PrinterService.h"

#include <algorithm>

using namespace Zkdataspace;

namespace {

const QByteArray AssetSection = "FIXEDASSETSCRIPT";

QString AssetText(const char* key) { return PrintoutText(AssetSection, key); }

QString AssetRow(const char* key, const QString& value) { return LabelValueRow(AssetText(key), value); }

const QString TwoColumnTable =
    QStringLiteral("<table><columns><col width=\"35%\" /><col width=\"65%\" /></columns>");

QString MethodText(quint32 method, quint32 frequency)
{
  static const char* const methods[] = {"MethodStraightLine", "MethodDecliningBalance", "MethodOneOff"};
  static const char* const frequencies[] = {"Monthly", "Quarterly", "Yearly"};
  if (method < 1 || method > 3)
    return QString();
  QString text = AssetText(methods[method - 1]);
  if (method <= 2 && frequency >= 1 && frequency <= 3)
    text = PrintoutText(AssetSection, "MethodWithFrequency", {text, AssetText(frequencies[frequency - 1])});
  return text;
}

QString MonthName(std::uint32_t month) { return TextLookup().GetListItem("NUMBERS", "Months", int(month) - 1); }

// The value of the line above the schedule: the year's, or, where a
// recalculation raised it within the year, each value with its months
// ("styczeń–lipiec 80 000,00 zł, sierpień–grudzień 86 000,00 zł"); where
// the program does not know it, that it gives today's.
// The year's values with their months (ValuesOfMonths), the last one the
// year's value as its charges used it (YearBasisOf: also one its months
// prove).
// Months of one value stand as one run however the year was recalculated
// ("styczeń–wrzesień 60 000,00 zł", never two runs of it).
std::vector<TMonthsValue> YearValues(const TDepreciationYear& year, const TYearBasis& basis)
{
  std::vector<TMonthsValue> parts = ValuesOfMonths(year);
  parts.back().Value = basis.GrossValue;
  std::vector<TMonthsValue> runs;
  for (const TMonthsValue& part : parts)
    if (runs.empty() || !part.Value || !runs.back().Value || *runs.back().Value != *part.Value)
      runs.push_back(part);
  return runs;
}

QString BasisValueText(const TFixedAsset& asset, const TDepreciationYear& year, const TYearBasis& basis)
{
  const std::vector<TMonthsValue> parts = YearValues(year, basis);
  if (parts.size() < 2)
    return basis.GrossValue ? PrintoutText(AssetSection, "BasisValue", {MoneyText(*basis.GrossValue)})
                            : PrintoutText(AssetSection, "BasisValueUnknown", {MoneyText(asset.GetGrossValue())});
  QStringList listed;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::uint32_t last = i + 1 < parts.size() ? parts[i + 1].FromMonth - 1 : 12;
    const QString months = parts[i].FromMonth == last
                               ? MonthName(last)
                               : PrintoutText(AssetSection, "BasisMonths", {MonthName(parts[i].FromMonth), MonthName(last)});
    listed << (parts[i].Value ? PrintoutText(AssetSection, "BasisValuePart", {months, MoneyText(*parts[i].Value)})
                              : PrintoutText(AssetSection, "BasisValuePartUnknown", {months}));
  }
  return PrintoutText(AssetSection, "BasisValues", {listed.join(QStringLiteral(", "))});
}

// The line above the schedule: the rate and value the year's charges used,
// or, where the program does not know them, that it gives today's. A year
// written off at once names no rate.
QString ScheduleBasisText(const TFixedAsset& asset, const TDepreciationYear& year, const TYearBasis& basis)
{
  const QString value = BasisValueText(asset, year, basis);
  const QString number = QString::number(basis.Year);
  const bool oneOff = asset.Method == DepreciationMethod::OneOff || IsWrittenOffAtOnce(year);
  const std::vector<TMonthsValue> parts = YearValues(year, basis);
  const bool valueUnknown =
      !basis.GrossValue || std::any_of(parts.begin(), parts.end(), [](const TMonthsValue& part) { return !part.Value; });
  QString text;
  if (oneOff) {
    text = PrintoutText(AssetSection, "ScheduleBasisOneOff", {number, value});
  } else {
    QString rate =
        basis.Rate ? PrintoutText(AssetSection, "BasisRate", {AssetRateText(*basis.Rate)})
                   : PrintoutText(AssetSection, "BasisRateUnknown");
    // A rate changed within the year: each with the month it counts from.
    for (const TRateChange& change : RateChangesWithinYear(asset, basis.Year))
      rate = PrintoutText(AssetSection, "BasisRateFromMonth",
                          {rate, MonthName(change.FromMonth), AssetRateText(change.Setting)});
    text = PrintoutText(AssetSection, "ScheduleBasis", {number, rate, value});
    if (const QString switched = AssetDecliningSwitchText(asset, basis.Year); !switched.isEmpty())
      text += u' ' + PrintoutText(AssetSection, "BasisDecliningSwitch", {switched});
  }
  if (valueUnknown || (!oneOff && !basis.Rate))
    text += u' ' + AssetText("ScheduleBasisUnknown");
  return text;
}

// The date of the first write-off; a plan charging quarterly or yearly
// charges from that month at the end of its period, which the row names
// ("31.01.2019 (… 31.03.2019)"), so the date does not read as a charge in
// January.
QString FirstWriteOffText(const TFixedAsset& asset)
{
  const TDateTime start = DateOf(static_cast<TDateTime>(asset.DepreciationStartDate));
  const QString date = DateText(asset.DepreciationStartDate);
  const std::uint32_t frequency = asset.Frequency;
  if (start == ZeroDate || asset.Method == DepreciationMethod::OneOff || (frequency != 2 && frequency != 3))
    return date;
  const std::uint32_t end = ChargePeriodEnd(frequency, static_cast<std::uint32_t>(MonthOf(start)));
  const int year = YearOf(start);
  const TDateTime charged = end == 12 ? EncodeDate(year, 12, 31) : EncodeDate(year, static_cast<int>(end) + 1, 1) - 1;
  if (static_cast<int>(end) == MonthOf(start))
    return date;
  return PrintoutText(AssetSection, frequency == 2 ? "FirstWriteOffQuarterly" : "FirstWriteOffYearly",
                      {date, DateText(charged)});
}

}  // namespace

void TFixedAssetScript::LoadPageLayout(const TMySettings&) {}

void TFixedAssetScript::GenerateStyles()
{
  FStyles << HeadingClass("h1", FBigFontSize, "1ln") << HeadingClass("h2", FBigFontSize, "0.5ln")
          << QStringLiteral("<class name=\"table\" transparent=\"on\"cellpadding-top=\"0.3ln\" cellpadding-bottom=\"0.3ln\" "
                            "cellpadding-right=\"0.3ln\" margin-bottom=\"1.5ln\"/>")
          << QStringLiteral("<class name=\"rightcell\" padding-left=\"2ln\" />")
          << QStringLiteral("<class name=\"deprectable\" transparent=\"on\" border-top=\"0.1mm\" border-right=\"0.1mm\" "
                            "cellborder-bottom=\"0.1mm\" cellborder-left=\"0.1mm\" cellpadding=\"0.3ln\" />");
}

void TFixedAssetScript::Make(QStringList& output)
{
  // No orientation of its own: the chosen one, never the last printout's.
  Printer().UseChosenOrientation();
  output.clear();
  FOutput = &output;
  ApplyPageLayout();
  SetMetrics();
  FTitle = Asset ? Asset->Name.AsString() : QString();
  FStyles.clear();
  GenerateStyles();
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
}

void TFixedAssetScript::GenerateBody()
{
  if (!Asset)
    return;
  const TFixedAsset& asset = *Asset;
  FOutput->append(QStringLiteral("<div class=\"h1\">") + MarkupText(AssetText("Heading")) + QStringLiteral("</div>"));
  FOutput->append(TwoColumnTable);
  FOutput->append(AssetRow("Name", asset.Name.AsString()) + AssetRow("Kst", asset.KstSymbol.AsString()) +
                  AssetRow("AcquisitionDate", DateText(asset.AcquisitionDate)) +
                  AssetRow("AcquisitionDocument", asset.AcquisitionDocument.AsString()) +
                  AssetRow("EntryDate", DateText(asset.EntryDate)) + AssetRow("UseDate", DateText(asset.UseDate)));
  if (asset.Liquidated)
    FOutput->append(AssetRow("Liquidated", AssetText("Yes")) + AssetRow("LiquidationDate", DateText(asset.LiquidationDate)) +
                    AssetRow("LiquidationReason", asset.LiquidationReason.AsString()));
  else
    FOutput->append(AssetRow("Liquidated", AssetText("No")));
  FOutput->append(QStringLiteral("</table>"));
  FOutput->append(QStringLiteral("<div class=\"h2\">") + MarkupText(AssetText("Depreciation")) + QStringLiteral("</div>"));
  FOutput->append(TwoColumnTable);
  FOutput->append(AssetRow("Method", MethodText(asset.Method, asset.Frequency)));
  const double rate = asset.Rate;
  const double multiplier = asset.RateMultiplier;
  // A one-off write-off has no rate: the row names the method instead.
  FOutput->append(AssetRow("Rate", asset.Method == DepreciationMethod::OneOff ? AssetText("MethodOneOff")
                                   : multiplier == 1.0
                                       ? PrintoutText(AssetSection, "RateValue", {RateText(rate * 100 * multiplier)})
                                       : PrintoutText(AssetSection, "RateWithCoefficient",
                                                      {RateText(rate * 100 * multiplier), RateText(rate * 100),
                                                       RateText(multiplier)})));
  // The rate above is the asset's now: where a year of the plan was
  // charged at another, or the program does not know a year's, the years'
  // rates follow with each change's article.
  const std::vector<TRateRun> runs = RateRunsOf(asset);
  const bool anyUnknown =
      std::any_of(runs.begin(), runs.end(), [](const TRateRun& run) { return !run.Rate && !run.OneOff; });
  if (runs.size() > 1 || anyUnknown)
    FOutput->append(AssetRow("RateHistory", AssetRateRunsText(runs)));
  const Currency updated = asset.UpdatedInitialValue;
  FOutput->append(AssetRow("InitialValue", updated.IsZero() ? MoneyText(asset.InitialValue)
                                                       : MoneyText(asset.InitialValue) + QStringLiteral(" / ") +
                                                             MoneyText(updated)));
  FOutput->append(AssetRow("Improvement", MoneyText(asset.ImprovementValue)));
  FOutput->append(AssetRow("FirstWriteOff", FirstWriteOffText(asset)));
  FOutput->append(QStringLiteral("</table>"));
  GenerateSchedule();
}

void TFixedAssetScript::GenerateSchedule()
{
  const TFixedAsset& asset = *Asset;
  const TDepreciationYear* year = ScheduleYear && asset.Years ? asset.Years->FindYear(ScheduleYear) : nullptr;
  if (!year)
    return;
  const TDepreciationYear* earlier = asset.Years->GetPreviousYear(ScheduleYear);
  Currency accumulated = earlier ? earlier->GetAccumulatedDepreciation() : Currency(asset.PriorDepreciation);
  // What is left is left of the value each month's charge used: an
  // improvement raises it from the month its recalculation starts, not
  // before; the value now where the program does not know it, as the line
  // above the table says.
  const TYearBasis basis = YearBasisOf(*year);
  const std::vector<TMonthsValue> values = YearValues(*year, basis);
  const Currency fallback = basis.GrossValue.value_or(asset.GetGrossValue());
  const auto valueOf = [&](quint32 month) { return ValueOfMonth(values, month).value_or(fallback); };
  Currency remaining = valueOf(1) - accumulated;
  FOutput->append(QStringLiteral("<div class=\"h2\">") +
                  MarkupText(PrintoutText(AssetSection, "ScheduleHeading", {QString::number(ScheduleYear)})) +
                  QStringLiteral("</div>"));
  FOutput->append(QStringLiteral("<p>") + MarkupText(ScheduleBasisText(asset, *year, basis)) + QStringLiteral("</p>"));
  FOutput->append(QStringLiteral("<table class=\"deprectable\"><columns>") +
                  QStringLiteral("<col width=\"25%\" textalign=\"center\" />").repeated(4) +
                  QStringLiteral("</columns><trow fontbold=\"on\"><tcell>") +
                  QStringList{MarkupText(AssetText("HdrMonth")), MarkupText(AssetText("HdrAmount")),
                              MarkupText(AssetText("HdrAccumulated")), MarkupText(AssetText("HdrRemaining"))}
                      .join(QStringLiteral("</tcell><tcell>")) +
                  QStringLiteral("</tcell></trow>"));
  FOutput->append(TableRow({MarkupText(AssetText("CarriedOver")), QStringLiteral("-"), MarkupText(MoneyText(accumulated)),
                            MarkupText(MoneyText(remaining))}));
  const std::vector<TDepreciationMonth*> months =
      year->Months ? ActiveItems<TDepreciationMonth>(*year->Months) : std::vector<TDepreciationMonth*>();
  for (quint32 number = 1; number <= 12; ++number) {
    const QString name = MarkupText(TextLookup().GetListItem("NUMBERS", "Months", int(number) - 1));
    // After the month the asset was sold in, the plan's amounts are no
    // charges: those months print as months without one. While the sale
    // has no date, the booked months alone are charges.
    for (const TDepreciationMonth* month : months) {
      if (month->MonthNo != number)
        continue;
      const bool charged = asset.CountsCharge(ScheduleYear, number, month->Booked);
      const Currency amount = charged ? static_cast<Currency>(month->Amount) : Currency();
      accumulated += amount;
      remaining = valueOf(number) - accumulated;
      FOutput->append(amount.IsZero() ? TableRow({name, QStringLiteral("-"), QString(), QString()})
                                      : TableRow({name, MarkupText(MoneyText(amount)), MarkupText(MoneyText(accumulated)),
                                                  MarkupText(MoneyText(remaining))}));
    }
  }
  FOutput->append(QStringLiteral("</table>"));
}
