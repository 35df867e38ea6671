#include "printing/FixedAssetsRecordScript.h"

#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/MySettings.h"
#include "foundation/MySettingsLayouts.h"
#include "gui/ledger/CompanyPrintoutTitle.h"
#include "ledger/AssetRateHistory.h"
#include "ledger/AssetRegisterFigures.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/LedgerCodes.h"
#include "ledger/OneOffWriteOff.h"
#include "printing/AssetRateTexts.h"
#include "printing/PrinterService.h"
#include "printing/PrintoutText.h"

#include <algorithm>

using namespace Zkdataspace;

namespace {

const QByteArray RecordSection = "FIXEDASSETSRECORDSCRIPT";

QString RecordText(const char* key) { return PrintoutText(RecordSection, key); }

const char* const Centred = "<tcell textalign=\"center\" >";

const TPrintoutColumn Columns[] = {
    {"3%", "center", "<tcell>"}, {"7%", "center", "<tcell>"}, {"7%", "center", "<tcell>"},
    {"7%", "center", "<tcell>"}, {"12%", "left", Centred},    {"7%", "center", "<tcell>"},
    {"7%", "right", Centred},    {"7%", "right", Centred},    {"6%", "center", "<tcell>"},
    {"7%", "right", Centred},    {"7%", "center", "<tcell>"}, {"9%", "left", Centred},
    {"7%", "right", Centred},    {"7%", "right", Centred},
};

// A month as "06.2016".
QString MonthText(int month, int year) { return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year); }

// The months as "06.2016 – 100,00", joined.
QString MonthsText(const std::vector<TBookedMonth>& months)
{
  QStringList listed;
  for (const TBookedMonth& month : months)
    listed << PrintoutText(RecordSection, "NoteMonth",
                           {MonthText(static_cast<int>(month.Month), static_cast<int>(month.Year)),
                            MoneyText(month.Amount)});
  return listed.join(QStringLiteral(", "));
}

}  // namespace

QStringList AssetRegisterNotes(const TFixedAsset& asset, int number, const TAssetRegisterFigures& figures)
{
  QStringList notes;
  const QString named = PrintoutText(RecordSection, "NoteAsset", {QString::number(number), asset.Name.AsString()});
  if (!figures.Unmarked.empty())
    notes << PrintoutText(RecordSection, "NoteUnmarked", {named, MonthsText(figures.Unmarked)});
  if (!figures.BookedAfterSale.empty()) {
    const TDateTime sold = asset.LiquidationDate;
    notes << PrintoutText(RecordSection, "NoteBookedAfterSale",
                          {named, MonthText(MonthOf(sold), YearOf(sold)), MonthsText(figures.BookedAfterSale)});
  }
  if (figures.CountsBookedSoFar()) {
    const QString year = QString::number(figures.Year);
    // Each year's charges still to book under that year: an earlier year's
    // are no charges of the year printed.
    QStringList left;
    for (const TAssetRegisterFigures::TYearCharges& charges : figures.NotYetBookedByYear)
      left << PrintoutText(RecordSection, "NoteYearCharges", {QString::number(charges.Year), MoneyText(charges.Amount)});
    notes << (figures.BookedThroughYear == 0
                  ? PrintoutText(RecordSection, "NoteNoneBooked", {named, year, left.join(QStringLiteral(", "))})
                  : PrintoutText(RecordSection, "NoteBookedThrough",
                                 {named, year,
                                  MonthText(static_cast<int>(figures.BookedThroughMonth),
                                            static_cast<int>(figures.BookedThroughYear)),
                                  left.join(QStringLiteral(", "))}));
  }
  return notes;
}

QString AssetRegisterNoteMark() { return QStringLiteral("*"); }

void TFixedAssetsRecordScript::LoadPageLayout(const TMySettings& settings) { FPageLayout->Assign(settings.FixedAssetsLayout()); }

void TFixedAssetsRecordScript::AddSelectedAsset(TFixedAsset* asset) { SelectedAssets.push_back(asset); }

void TFixedAssetsRecordScript::GenerateStyles()
{
  FStyles.clear();
  FStyles << QStringLiteral("<class name=\"table\" border-top=\"0.1mm\" border-right=\"0.1mm\" transparent=\"on\" />")
          << QStringLiteral("<class name=\"tcell\" border-bottom=\"0.1mm\" border-left=\"0.1mm\" padding=\"0.15ln\" />");
}

void TFixedAssetsRecordScript::Make(QStringList& output)
{
  output.clear();
  FOutput = &output;
  Printer().SetOrientation(TPrinterOrientation::poLandscape);
  SetMetrics();
  ApplyPageLayout();
  FTitle = CompanyPrintoutTitle(RecordText("Title"));
  GenerateStyles();
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
}

void TFixedAssetsRecordScript::GenerateBody()
{
  FOutput->append(QStringLiteral("<p fontbold=\"on\">") + MarkupText(FTitle) + QStringLiteral("</p>"));
  QStringList headings;
  for (const char* key : {"HdrNo", "HdrAcquisitionDate", "HdrUseDate", "HdrDocument", "HdrName", "HdrKst", "HdrGrossValue",
                          "HdrUpdatedValue", "HdrRate", "HdrImprovement", "HdrLiquidationDate", "HdrLiquidationReason",
                          "HdrYearDepreciation", "HdrAccumulated"})
    headings << (qstrcmp(key, "HdrYearDepreciation") == 0 ? PrintoutText(RecordSection, key, {QString::number(Year)})
                                                           : RecordText(key));
  FOutput->append(QStringLiteral("<table><columns>") + ColumnDefinitions(Columns) + QStringLiteral("</columns><trow>") +
                  HeadingCells(Columns, headings) + QStringLiteral("</trow>"));
  FNotes.clear();
  if (Record && Record->Assets) {
    int number = 0;
    for (TFixedAsset* asset : ActiveItems<TFixedAsset>(*Record->Assets)) {
      ++number;
      if (SelectedOnly && std::find(SelectedAssets.begin(), SelectedAssets.end(), asset) == SelectedAssets.end())
        continue;
      // The register of a year holds the assets entered in the record by its
      // end; one entered later keeps its number, as the record counts it. An
      // asset its plan charges by then was in the record whatever its date.
      const TDateTime entered = DateOf(static_cast<TDateTime>(asset->EntryDate));
      if (Year != 0 && entered != ZeroDate && YearOf(entered) > static_cast<int>(Year) &&
          RegisterPlanYear(*asset, Year) == nullptr)
        continue;
      GenerateAssetRow(*asset, number);
    }
  }
  FOutput->append(QStringLiteral("</table>"));
  for (const QString& note : FNotes)
    FOutput->append(QStringLiteral("<p>") + MarkupText(AssetRegisterNoteMark() + u' ' + note) + QStringLiteral("</p>"));
}

void TFixedAssetsRecordScript::GenerateAssetRow(TFixedAsset& asset, int number)
{
  // What was charged, as the register window and the ledger hold it: so a
  // year not yet over shows its charges so far, never the whole year's plan.
  // An asset whose plan starts after the year was not in the record then and
  // shows nothing.
  const TDepreciationYear* planYear = RegisterPlanYear(asset, Year);
  TAssetRegisterFigures figures;
  if (planYear)
    figures = AssetRegisterFiguresOf(asset, Year);
  FNotes << AssetRegisterNotes(asset, number, figures);
  // The year's value as its charges used it (the last year of the plan
  // before it for a year after the plan); where the program does not know
  // it, or the year's rate, said under the table.
  const std::optional<TYearBasis> basis = planYear ? std::optional(YearBasisOf(*planYear)) : std::nullopt;
  const TAssetRateNotes rateNotes =
      AssetRateNotes(asset, PrintoutText(RecordSection, "NoteAsset", {QString::number(number), asset.Name.AsString()}), Year);
  FNotes << rateNotes.Lines;
  // The rate the year is charged at (RateOfAssetYear), as the card and the
  // register window name it: a year the plan has not made yet takes the
  // last change counting by its January, a change from a month of an
  // earlier year too. A past year whose rate the program does not know is
  // said to be so ("nieznana"), never given today's rate.
  const std::optional<TRateSetting> rate = RateOfAssetYear(asset, Year);
  // A year written off at once stays a one-off, whatever the method now.
  const bool oneOff = asset.Method == DepreciationMethod::OneOff || (planYear && IsWrittenOffAtOnce(*planYear));
  const std::optional<Currency> improvement = basis ? ImprovementOfYear(asset, *basis) : std::nullopt;
  const QString rateMark = rateNotes.RateNoted ? u' ' + AssetRegisterNoteMark() : QString();
  const QString valueMark = rateNotes.ValueNoted ? u' ' + AssetRegisterNoteMark() : QString();
  // The year's charge is marked only when the year holds such a month.
  const QString mark = figures.HasNotedMonths() ? u' ' + AssetRegisterNoteMark() : QString();
  const bool yearNoted = figures.NotesYear(Year);
  const Currency updated = asset.UpdatedInitialValue;
  // A sale after the year is not the year's: the asset was in use at its end.
  const bool liquidated =
      asset.Liquidated && static_cast<quint32>(std::max(YearOf(asset.LiquidationDate), 0)) <= Year;
  const QString none = RecordText("NotApplicable");
  const QStringList values = {DateText(asset.AcquisitionDate),
                              DateText(asset.UseDate),
                              asset.AcquisitionDocument.AsString(),
                              asset.Name.AsString(),
                              asset.KstSymbol.AsString(),
                              MoneyText(asset.InitialValue) + valueMark,
                              updated.IsZero() ? QString() : MoneyText(updated),
                              oneOff        ? RecordText("RateOneOff")
                              : !rate ? RecordText("RateUnknown") + rateMark
                                      : AssetRateText(*rate) + rateMark,
                              MoneyText(improvement.value_or(Currency(asset.ImprovementValue))) + valueMark,
                              liquidated ? DateText(asset.LiquidationDate) : none,
                              liquidated ? asset.LiquidationReason.AsString() : none,
                              MoneyText(figures.YearCharges) + (yearNoted ? mark : QString()),
                              MoneyText(figures.Depreciated) + mark};
  QStringList cells = {QString::number(number)};
  for (const QString& value : values)
    cells << MarkupText(value);
  FOutput->append(TableRow(cells));
}
