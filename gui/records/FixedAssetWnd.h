#pragma once
// TFixedAssetWnd: edits one fixed asset of the fixed-assets record in place:
// its identification, values, registration and liquidation, its
// depreciation settings and its plan of years with twelve months each. The
// window decides when a year of the plan is computed (ComputeDepreciationYear
// of the ledger) and checks what has to hold first; it computes nothing
// itself and never talks to the store.
//
// Calling order (RunFixedAsset does it): SetSourceObject(asset),
// EditObject(true), show modally. On OK the asset holds the edited values;
// on any other close the base has put the copy taken at the start back, the
// plan included, after asking when anything was changed (choosing another
// year of the plan to look at is no change). While the window is open every change is written into the
// asset at once, so the values it derives (the depreciation so far and the
// value still to be written off) follow what is typed; the edit being typed
// in keeps its text, and so does a number edit holding text that is no
// number, which "Zapisz" refuses.
//
// The first charge date follows the date the asset was taken into use (the
// last day of the month after it) until the user picks a date of their own;
// a first charge before that date is refused, on "Zapisz" and before a year
// of the plan is computed; so is, before a year is computed, a first charge
// date that is no date. A one-off write-off outside the groups or the yearly
// limit the tax act allows is asked about before it is computed; No to the
// question of a recalculation takes the recalculated unbooked charges out of
// the plan, and "Zapisz" asks again once the KŚT symbol or the value of a
// one-off asset with a charge still to book changed since it was last
// checked (No keeps the window open); saved, that charge follows the value.
// A value to write off other than the one the plan was computed with is
// never saved silently: the plan's unbooked months still charging the old
// value, in every year, are recalculated from a month the user confirms, or
// saved as they are with the month to recalculate from named. A
// recalculation ("Przelicz niezaksięgowane...") runs from the earliest year
// with charges left to book through the plan's last year. An amount typed
// in the plan marks its month typed; a change or recalculation that reaches
// such a month asks first whether to compute it again (AskTypedMonthsFrom).
// A year made or computed again for an asset already sold charges through
// the month of the sale as for one in use. The plan
// shows no charge after the month the asset was sold or liquidated in; a
// month there that was booked shows its booked amount, marked as booked
// after the sale, and the window says which months the book has to correct
// when the sale date is accepted and on "Zapisz" (it never changes the book
// itself). A sale date before the date the asset was taken into use or
// entered in the record is refused on "Zapisz". A sale undone (unticked,
// also after its date was cleared) or dated later gets back the unbooked
// months it took out of the plan, in every year of it, charged as for an
// asset in use, and the window names each month that comes back; a sale
// ticked again takes the date it had only when the user says so.
//
// A coefficient raising a straight-line rate outside what the asset's KŚT
// group allows (art. 22i ust. 2: pkt 1-2 up to 1,4, pkt 3 up to 2,0 for
// machines and devices of groups 4, 6 and 8) is named as the multiplier is
// left and refused on "Zapisz".
//
// One window serves every asset; its four dialogs are made with it and keep
// their choices between uses. Texts come from the sections "FIXEDASSETWND"
// and "FIXEDASSETWNDMESSAGES".
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "gui/framework/edit/EmbeddedObjectBaseWnd.h"
#include "ledger/AssetRegisterFigures.h"
#include "ledger/PlanTypedMonths.h"
#include "ledger/PlanValueChange.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Zkdataspace {
class TDepreciationYear;
class TFixedAsset;
}  // namespace Zkdataspace

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TDepreciationFrequencyFrame;
class TDepreciationModeFrame;
class TDepreciationMonthsFrame;
class TFirstDepreciationYearWnd;
class TFixedAssetPrintSettingsWnd;
class TMoneyEdit;
class TNextDepreciationYearWnd;
class TNumberEdit;
class TRecalculateDepreciationWnd;
class TTDateFrame;

class TFixedAssetWnd : public TEmbeddedObjectBaseWnd {
  Q_OBJECT
public:
  explicit TFixedAssetWnd(QWidget* parent = nullptr);
  ~TFixedAssetWnd() override;

  // --- overrides of the base, in slot order
  void ObjectToControls(bool initial) override;
  // Stores the controls in the asset. With `validate`, false (the window
  // then stays open) when a number edit, a date frame or a month's amount
  // holds text that is no number or date; the questions of saving follow
  // in ConfirmSave.
  bool ControlsToObject(bool validate) override;
  // The asset's card, with the plan of the year the print dialog names.
  void MakePrintScript(QStringList& lines) override;

  // --- new virtual operations, in slot order
  virtual void FillDepreciationYears();
  virtual void ShowSelectedYear();
  virtual Zkdataspace::TDepreciationYear* GetSelectedYear() const;
  virtual void UseDateChanged();
  virtual void UpdateControls();
  virtual void MonthsChanged();
  virtual void RefreshSummary();
  virtual void DepreciationModeChanged();
  virtual void DepreciationFrequencyChanged();

  // Translates the window's dialogs with it.
  void OnShellLoaded() override;

  // The asset shown; null before EditObject.
  Zkdataspace::TFixedAsset* Asset() const { return FAsset; }

  TFirstDepreciationYearWnd* FirstDepreciationYearWnd() const { return FFirstYearWnd; }
  TNextDepreciationYearWnd* NextDepreciationYearWnd() const { return FNextYearWnd; }
  TRecalculateDepreciationWnd* RecalculateDepreciationWnd() const { return FRecalculateWnd; }
  TFixedAssetPrintSettingsWnd* FixedAssetPrintSettingsWnd() const { return FPrintSettingsWnd; }

  QTabWidget* PageControl = nullptr;
  QWidget* TSAsset = nullptr;
  QWidget* TSValues = nullptr;
  QWidget* TSPlan = nullptr;

  QLabel* LName = nullptr;
  QLineEdit* EName = nullptr;
  QLabel* LSymbol = nullptr;
  QLineEdit* ESymbol = nullptr;
  QLabel* LAcquisitionDate = nullptr;
  TTDateFrame* AcquisitionDateFrame = nullptr;
  QLabel* LDocument = nullptr;
  QLineEdit* EDocument = nullptr;
  QLabel* LUseDate = nullptr;
  TTDateFrame* UseDateFrame = nullptr;
  QLabel* LRegistrationDate = nullptr;
  TTDateFrame* RegistrationDateFrame = nullptr;
  QCheckBox* CBLiquidated = nullptr;
  QLabel* LLiquidationDate = nullptr;
  TTDateFrame* LiquidationDateFrame = nullptr;
  QLabel* LLiquidationReason = nullptr;
  QLineEdit* ELiquidationReason = nullptr;

  QLabel* LInitialValue = nullptr;
  TMoneyEdit* EInitialValue = nullptr;
  QLabel* LUpdatedInitialValue = nullptr;
  TMoneyEdit* EUpdatedInitialValue = nullptr;
  QLabel* LImprovementValue = nullptr;
  TMoneyEdit* EImprovementValue = nullptr;
  QLabel* LDepreciationMode = nullptr;
  TDepreciationModeFrame* DepreciationModeFrame = nullptr;
  QLabel* LDepreciationFrequency = nullptr;
  TDepreciationFrequencyFrame* DepreciationFrequencyFrame = nullptr;
  QLabel* LDepreciationRate = nullptr;
  TNumberEdit* EDepreciationRate = nullptr;
  QLabel* LDepreciationMultiplier = nullptr;
  TNumberEdit* EDepreciationMultiplier = nullptr;
  QLabel* LDepreciationStart = nullptr;
  TTDateFrame* DepreciationStartFrame = nullptr;
  QLabel* LPreviousDepreciation = nullptr;
  TMoneyEdit* EPreviousDepreciation = nullptr;
  QLabel* LTotalBookedDepreciation = nullptr;
  QLineEdit* ETotalBookedDepreciation = nullptr;
  QLabel* LPendingDepreciationAmount = nullptr;
  QLineEdit* EPendingDepreciationAmount = nullptr;
  QPushButton* BCalculator = nullptr;

  QLabel* LDepreciationYears = nullptr;
  QComboBox* CBDepreciationYears = nullptr;
  QPushButton* BAddNextDepreciationYear = nullptr;
  QPushButton* BDeleteDepreciationYear = nullptr;
  QLabel* LDepreciationMonths = nullptr;
  TDepreciationMonthsFrame* DepreciationMonthsFrame = nullptr;
  // Under the plan: the shown year's months booked after the month of the
  // sale; hidden while there are none.
  QLabel* LBookedAfterSale = nullptr;

  QPushButton* BPreview = nullptr;
  QPushButton* BPrint = nullptr;
  QPushButton* BPdf = nullptr;
  QPushButton* BPrinter = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
  void FormActivate() override;
  // "Zapisz": the controls stored (ControlsToObject(true)), then the
  // questions and steps of saving (ConfirmSave).
  void FormCloseQuery(bool& canClose) override;

private:
  void CreateComponents();
  void ConnectEvents();

  void BOKClick();
  void BCancelClick();
  void CBDepreciationYearsSelect();
  void BAddNextDepreciationYearClick();
  void BDeleteDepreciationYearClick();
  void BRecalculateClick();
  void EInitialValueChange();
  void EPreviousDepreciationChange();
  void EDepreciationMultiplierChange();
  void CBLiquidatedClick();
  void BCalculatorClick();
  void DepreciationStartChange();
  void BPreviewClick();
  void BPrintClick();
  void BPdfClick();
  void BPrinterClick();

  // Shows the asset's rate, multiplier, frequency and previous depreciation
  // whatever the edits hold (the reset of a one-off asset).
  void ShowDepreciationSettings();
  // Takes every year out of the plan; the months grid is detached first.
  void DeleteAllYears();
  // Whether an active year other than `except` has an unbooked month with
  // an amount.
  bool HasUnbookedAmounts(const Zkdataspace::TDepreciationYear* except) const;
  // False, with an error on the values tab, when the first charge date lies
  // before the date the asset was taken into use.
  bool CheckFirstChargeDate();
  // Before a year of the plan is computed: false, with an error on the
  // values tab, when the first charge date is no date or not given; else
  // CheckFirstChargeDate.
  bool CheckPlanFirstCharge();
  // Before a one-off asset's write-off is computed for the year: warns when
  // its KŚT group may not be written off at once or the year's one-off
  // write-offs with it pass the year's limit; true when nothing is wrong or
  // the user goes on (No is the default).
  bool ConfirmOneOffWriteOff(int year);
  // The KŚT symbol and the gross value the one-off write-off was last
  // checked with (Yes, or nothing to warn of), and those the asset was
  // opened with.
  void RememberOneOffChecked();
  // No to the one-off question of a recalculation from `first`: the
  // unbooked charges of the year from that month on are taken out of the
  // plan, the plan is shown again, and the user is told which and how much.
  void DropOneOffCharges(Zkdataspace::TDepreciationYear& year, int first);
  // At Zapisz: a one-off asset with a charge still to book whose KŚT symbol
  // or gross value changed since the one-off write-off was last checked is
  // checked again; false when the user keeps the window (No, the default).
  // Saved with a changed value, the write-off still to book is computed
  // again from it. First, KeepBookedOneOffMethod.
  bool ConfirmOneOffAtSave();
  // At Zapisz: an asset opened as a one-off whose write-off is booked keeps
  // its method (art. 22h ust. 2): a method changed since is set back, with
  // the rate and first charge the write-off was made with, and the user is
  // told why and how to correct a write-off booked by mistake; false then.
  bool KeepBookedOneOffMethod();
  // At Zapisz, after ConfirmOneOffAtSave: a one-off write-off still to book
  // that the plan charges in another month than the first charge date
  // names goes to that month (asking first when it changes the year and
  // with it the year's limit). One the plan cannot move there, or (with the
  // date changed since the window opened) one booked already, is kept where
  // it is and told; false when the user keeps the window (No, the default),
  // with the focus on the date.
  bool PlaceOneOffAtSave();
  // What "Zapisz" asks and does once the controls are stored: the first
  // charge and sale dates, the months a former sale left uncharged, the
  // warnings about incomplete data, the one-off write-off and the value
  // change, in that order; false when the user keeps the window.
  bool ConfirmSave();
  // At Zapisz, last: a value to write off other than the one the plan was
  // computed with. While the plan has unbooked months a recalculation
  // would change (FollowValueChange) the user chooses between recalculating
  // them and saving them as they are, told which months and from which
  // month; otherwise a value the plan no longer follows (no month left to
  // charge it, or charges beyond it) is told with what the user can do.
  // False when the user keeps the window (No, the default), with the focus
  // on the value.
  bool ConfirmUnchargedValue();
  // The plan's unbooked months still charging the old value, in every year,
  // named with their amounts now and after a recalculation from the month
  // after the last booked one through the plan's last year: "Przelicz..." (the default) asks for the month and
  // recalculates from it, saying what changed; "Zapisz bez przeliczenia"
  // saves as it is; "Wróć" (Escape) keeps the window on the plan.
  bool FollowValueChange(const Zkdataspace::TOldValueCharges& old);
  // The value to write off and the improvement the plan is now computed
  // with (FPlanValue, FPlanImprovement).
  // Keeps with the asset that the value an improvement raised counts from
  // `first`, the month a recalculation for it starts from (RecordValueChange).
  void KeepImprovementMonth(Zkdataspace::TPlanMonth first);
  void RememberPlanValue();
  // Whether the value rose since the plan was computed with an improvement
  // raised: only then is the month an improvement was put into use worth a
  // word (a raised initial value is no improvement).
  bool ImprovementRaised() const;
  // Names each month a recalculation of the plan from `first` changed, old
  // and new, with their totals (PlanChangedMonthsText), said to follow the
  // new value when `newValue`; then each year from `first` through
  // `keptThrough` that kept another rate than the asset's now (RateKeptText).
  // Nothing when no month changed and no rate was kept. The months counted
  // as they hold (`untold`: the plan does not show the value they were
  // charged at) are named with the grosze the year's last charge may be off
  // by.
  void TellRecalculated(const std::vector<Zkdataspace::TChangedMonth>& changed, Zkdataspace::TPlanMonth first,
                        bool newValue, std::uint32_t keptThrough, const std::vector<Zkdataspace::TPlanMonth>& untold);
  // At Zapisz, before the value change: a rate the window changed counts
  // from the month of entry for an asset not yet charged, otherwise from
  // January of the tax year after the one it changed in (KeptThroughForChange);
  // the user is asked first, the years and months it changes and the
  // article that allows the change named, the change always one from the
  // rate the window was opened with. Tak recalculates them and keeps the
  // old rate with the years kept; Nie puts back the rate, multiplier,
  // method and kept changes the window was opened with. A raise back to a
  // rate the asset had before (RateHadBefore) is no raise the program
  // cannot tell to be within the act. Nothing is asked for a plan with no year, a method changed,
  // or a plan whose years the change reaches charge the rate already (a new
  // asset's first rate, a rate followed before). False only when the user
  // leaves the tax year question (the window stays open).
  bool ConfirmRateChange();
  // ConfirmRateChange's questions and recalculation, run while the asset's
  // value is the one the plan was made with.
  bool ConfirmRateChangeAtPlanValue();
  // The rate, method and kept changes the asset was opened with, then as
  // the user last accepted them with their months (a recalculation that
  // followed a changed rate): what a later change is one from and what its
  // Nie puts back.
  void RememberPlanRate();
  // Whether the window changed the asset's rate (the method as opened)
  // from a rate it had, while a year of the plan is charged at another rate
  // than the asset's now or at one the program cannot tell. An asset
  // opened without a rate, a plan or a kept change gets its first one: no
  // change; a year of the plan made at 0 % makes 0 % a rate it had.
  bool RateChangedHere() const;
  // The last year that keeps the rate it is charged at when the window
  // changed the rate: 0 for an asset not yet charged (the rate counts from
  // the first charge); the last year begun while the year after it has not
  // come yet; otherwise the user says whether the rate changed in the year
  // after the last one begun or later (Nie, the default: it counts a year
  // later), asked once while the window is open. None when the user leaves
  // the question.
  std::optional<std::uint32_t> KeptThroughForChange();
  // The last year that keeps its own rate while the window did not change
  // the rate: the last year begun, or the year before the one the last
  // kept change counts from (LastYearBeforeLastChange).
  std::uint32_t LastYearKept() const;
  // Stores with each year of a plan from before what its months prove
  // (KeepProvenYears of YearRateProof.h), trying the rate the window opened
  // with too: done before a change of rate or value reaches the plan.
  void KeepProvenYears();
  // The rates a recalculation charges: each year its own while the window
  // did not change the rate; otherwise the years through KeptThroughForChange
  // their own and the later ones the asset's. False when the user leaves the
  // question.
  bool PlanRates(std::optional<Zkdataspace::TBegunRate>& begun);
  // Before a recalculation from `start` (`begun` as RecalculatePlanFrom
  // takes it) keeps the rate of the years from start's through `through`:
  // each straight-line or declining year whose rate the program
  // cannot tell (RateOfPlanYear) is asked about, naming the rates it may
  // have been charged at (the one its months suggest first), and the answer
  // (ConfirmRateOfYear) is stored with it. False when the user leaves a
  // question.
  bool SettleRatesOfYears(Zkdataspace::TPlanMonth start, std::uint32_t through,
                          const Zkdataspace::TBegunRate* begun);
  // The answer `chosen` of `rates` to the rate of `year`: where the year's
  // booked charges rule it out (BookedAgainstRate), the user is told so,
  // with what a recalculation from `start` charges the year at each of the
  // rates, and chooses again: each rate a button, "Wróć" the default and
  // Escape. False on "Wróć".
  bool ConfirmRateOfYear(const Zkdataspace::TDepreciationYear& year, const std::vector<Zkdataspace::TRateSetting>& rates,
                         std::size_t& chosen, Zkdataspace::TPlanMonth start, const Zkdataspace::TBegunRate* begun);
  // The article of the income tax act that allows the asset's rate as
  // changed from `from`: the declining method's coefficient (art. 22k
  // ust. 1), a coefficient raised (art. 22i ust. 2), a rate lowered or
  // raised back (art. 22i ust. 5), a rate raised before the first charge
  // (an individual rate, art. 22j).
  QString RateLawText(const Zkdataspace::TRateSetting& from, bool charged) const;
  // The kind of the asset's rate as changed from `from` (RateChangeOf).
  Zkdataspace::TRateChangeKind RateChangeKind(const Zkdataspace::TRateSetting& from) const;
  // From which month the changed rate counts: the act's next tax year for
  // a rate lowered or raised back (art. 22i ust. 5), the plan's rule for
  // any other change.
  QString RateYearRuleText(const Zkdataspace::TRateSetting& from) const;
  // The rate each year gets when the window's rate counts from `fromYear`
  // (0: from the first charge): the plan's years before it their own (or
  // "not known"), the others the rate the kept changes give their January
  // with this change kept, each year with the kept changes of its later
  // months from their month.
  QString YearRatesText(std::uint32_t fromYear);
  // At Zapisz: the rate the window changed and placed in a tax year is kept
  // with the year it counts from (RecordRateChange), or in the month a
  // coefficient counts from (RecordRateFromMonth).
  void KeepRateChangeOfWindow();
  // ---- a coefficient counted by the month (FixedAssetWndCoefficient.cpp)
  // How the window's rate change counts: by the tax year (every change but
  // a coefficient of art. 22i ust. 2 pkt 1-2, and any change of an asset
  // not yet charged), by the month the user named (a coefficient of pkt 1-2
  // raised or taken back, also dropped with a lower rate: art. 22i ust. 3),
  // or not known because the user left a question.
  enum class TChangeCounting { ByTaxYear, ByMonth, Left };
  // Asks, once while the window is open, what the change does not show: the
  // coefficient's ground where neither the multiplier, the ground kept with
  // the raise taken back nor the asset's KŚT group tells pkt 1-2 from pkt 3
  // (KnownGroundOf), and, for pkt 1-2, the month the new rate counts from
  // (the month after the circumstances arose or ceased), offering every
  // month not booked from the first one, the default, through the December
  // after today's, and naming the months booked before it as staying as
  // booked, with how to correct them, and each booked month after the one
  // chosen with what it keeps and how its difference is settled (the note
  // follows the month chosen). ByMonth
  // sets FCoefficientFrom and FKeptThrough (the year of the month, the year
  // before it for a January).
  TChangeCounting CoefficientCountingOfChange();
  // At Zapisz, for a change ByMonth: the question naming the month, the
  // rate the plan charges in it as the one changed from, the article, the
  // months it changes and the booked months it passes over, each settled
  // (ChargesOfRateFromMonth); Tak
  // recalculates them and keeps the change with its month, Nie puts back
  // the rate and kept changes the window opened with. True either way.
  bool ConfirmCoefficientChange();
  // The rate in force in the month before the one a change counts from
  // (RateInForceAt): the plan year's own with the changes kept from its
  // earlier months, else the asset's as opened. What the change is one
  // from, whatever the year began with.
  Zkdataspace::TRateSetting RateBeforeMonthChange() const;
  // The rate the plan charges in the month by the record as it stood
  // before the rate was typed (RateInForceAt with the asset's rate as last
  // accepted): what every question names a change as one from.
  Zkdataspace::TRateSetting RateInForceBeforeEdit(Zkdataspace::TPlanMonth month) const;
  // A multiplier the window changed, of a straight-line rate: false, with
  // the reason told and the focus on the multiplier, where the asset's KŚT
  // group allows no coefficient or none as high (CoefficientFaultOf of
  // CoefficientGround.h): above 1,4 outside the machines and devices of
  // groups 4, 6 and 8, above 2,0 for any.
  bool CheckCoefficientGround();
  // The multiplier edit left: says once for each coefficient and symbol
  // what CheckCoefficientGround will refuse, so the user knows before
  // Zapisz.
  void TellCoefficientFault();
  // What CheckCoefficientGround refuses, or empty.
  QString CoefficientFaultText() const;
  // What CheckCoefficientGround or TellCoefficientFault said last.
  QString FToldCoefficient;
  // Keeps the coefficient's ground, asked or shown, with the change the
  // window kept (KeepGroundOfChange).
  void KeepGroundOfWindow();
  // "pkt 1–2" or "pkt 3" as the user answered or the multiplier shows.
  std::optional<Zkdataspace::TCoefficientGround> FCoefficientGround;
  std::optional<Zkdataspace::TPlanMonth> FCoefficientFrom;
  // "20 %", "14 × 1,4 %".
  QString RateText(const Zkdataspace::TRateSetting& setting) const;
  // The sentences naming each year from `first` through `through` that is
  // charged at another rate than the asset's now, with both rates and the
  // January the asset's counts from.
  QString RateKeptText(std::uint32_t first, std::uint32_t through) const;
  // Shows the plan's year numbered `year` in the grid, when the plan has it.
  void ShowYear(std::uint32_t year);
  // ---- months typed in the plan (FixedAssetWndTyped.cpp)
  // Before a change computes the plan from `from` (a rate, a coefficient,
  // a value, "Przelicz niezaksięgowane..."): the months typed by hand it
  // reaches (TypedMonthsFrom) are named, each with its year and amount, and
  // the user is asked whether the plan computes them again. Nie, the
  // default and Escape, keeps them as typed (the months around them are
  // computed beside them); Tak takes their marks off. Returns the months
  // whose marks it took off (none at Nie or when none is reached), which a
  // Nie to the change's own question puts back (PutTypedMarksBack).
  std::vector<Zkdataspace::TTypedMonth> AskTypedMonthsFrom(Zkdataspace::TPlanMonth from);
  void PutTypedMarksBack(const std::vector<Zkdataspace::TTypedMonth>& months);
  // The recalculation's month question, offering the months a recalculation
  // may start from (RecalculationStarts: unbooked, each with its year) with
  // `proposed` chosen; the month chosen, or year 0 when the user cancelled.
  Zkdataspace::TPlanMonth AskRecalculationStart(Zkdataspace::TPlanMonth proposed);
  // A liquidation date typed or chosen: the plan shows the months the asset
  // still charges.
  void LiquidationDateChange();
  // The message refusing a liquidation date before the date the asset was
  // taken into use or entered in the record, naming both dates; empty when
  // the date is not refused.
  QString LiquidationDateRefusal() const;
  // The message naming the months booked after the month of the sale, with
  // their amounts and their total, which the book has to correct; empty
  // when there are none or the sale has no date.
  QString BookedAfterSaleText() const;
  // A sale date accepted (typed and left, or picked, or the sale ticked
  // with a date): says once for that date what the date is refused for, or
  // which booked months it leaves after the sale.
  void TellLiquidation();
  // On "Zapisz": false, with the focus on the date, for a refused
  // liquidation date, or when the user, told of the months booked after
  // the sale, does not save (No is the default).
  bool CheckLiquidation();
  // The note under the plan for the year shown.
  void ShowBookedAfterSale();
  // The figures the card derives from the asset and its plan: the
  // depreciation so far and the value left to write off.
  void ShowDerivedFigures();
  // The sale unticked, dated later or cleared, or about to be saved, a year
  // added or recalculated: the months a former sale took out of the plan
  // are charged again, in every year, and one notice names each month whose
  // charge the change of the sale since it was last followed brings back,
  // with its old and new amounts; a sale date moved earlier names the
  // months it takes out. True when it named any.
  bool FollowSale();
  // The sale ticked again while the date field holds the date it had: asks
  // whether to take that date, naming the charges it takes out of the plan;
  // true on Yes (No is the default) or when the field holds no date.
  bool ConfirmFormerSaleDate();
  // The numbers of the plan's years for which `which` holds, in order,
  // comma-separated.
  QString PlanYearsText(const std::function<bool(const Zkdataspace::TDepreciationYear&)>& which) const;
  // The years other than `except` with charges left to book.
  QString UnbookedYearsText(const Zkdataspace::TDepreciationYear* except) const;
  // The print dialog, then one of the base's outputs; true when the user
  // went on.
  bool AskPrintSettings();

  Zkdataspace::TFixedAsset* FAsset = nullptr;
  // Set while ObjectToControls runs: the controls' change events are not
  // the user's.
  bool FLoading = false;
  // The first charge date is still the one the use date gives.
  bool FStartFollowsUse = false;
  // What TellLiquidation said last, so that a date is told about once.
  QString FToldLiquidation;
  // The sale (ticked, its date) as FollowSale last followed it.
  bool FToldSold = false;
  TDateTime FToldSaleDate = 0;
  // What RememberOneOffChecked keeps.
  QString FOneOffCheckedSymbol;
  Currency FOneOffCheckedValue;
  // The first charge date the asset was opened with.
  TDateTime FOpenedFirstCharge = 0;
  // The value to write off the plan was computed with, and the improvement
  // in it: the asset's as it was opened, then each time the window made a
  // year or a recalculation changed the plan.
  Currency FPlanValue;
  Currency FPlanImprovement;
  // What RememberPlanRate keeps, the tax year answer (the last year kept)
  // and the rate a Tak to the rate question made the plan follow.
  Zkdataspace::TRateSetting FOpenedRate;
  std::uint32_t FOpenedMethod = 0;
  std::optional<std::uint32_t> FKeptThrough;
  QString FOpenedRateChanges;
  bool FRateFollowed = false;
  Zkdataspace::TRateSetting FFollowedRate;
  // The plan's first year was made in this sitting on an asset opened
  // without a rate (a new one): no charge can have been booked from it.
  bool FFirstRateHere = false;

  TFirstDepreciationYearWnd* FFirstYearWnd = nullptr;
  TNextDepreciationYearWnd* FNextYearWnd = nullptr;
  TRecalculateDepreciationWnd* FRecalculateWnd = nullptr;
  TFixedAssetPrintSettingsWnd* FPrintSettingsWnd = nullptr;
};

// Opens the window on the asset as the fixed-assets record does: the asset
// becomes the source object, editing starts with a fresh copy, and the
// window runs modally. True when the user saved.
bool RunFixedAsset(TFixedAssetWnd& window, Zkdataspace::TFixedAsset& asset);
