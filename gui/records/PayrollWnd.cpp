#include "gui/records/PayrollWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/DataFileSave.h"
#include "gui/ledger/BookingTexts.h"
#include "gui/records/EmployeesFrame.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/ItemLists.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollBookedNames.h"
#include "ledger/PayrollEntries.h"
#include "ledger/ZkObjectTypes.h"
#include "gui/ledger/PayrollMonthTexts.h"

#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t PayrollId = 1;

enum PayrollSearchField : std::int32_t { SearchVatId = 914, SearchPesel = 915, SearchName = 931, SearchAddress = 932 };

// What of the entry's difference is the pay or the contributions of the
// employees deleted from the list ("; z tego 480,26 zł to składki, ...");
// empty where none is, and for the entry of one deleted (its line says so).
QString DepartedPart(const Zkdataspace::TStalePayrollEntry& entry)
{
  if (entry.DepartedNames.isEmpty() || entry.Unlisted) return {};
  return LngTextWithArgs("PAYROLLMESSAGES",
                         entry.Contributions ? "BookedMonthDepartedContributions" : "BookedMonthDepartedSalaries",
                         {MoneyText(entry.Departed), entry.DepartedNames.join(QStringLiteral(", "))});
}

// Whether the entry may have been typed by hand: named apart, with no
// amount to correct it to. One probably the booking's is named apart too,
// with the payroll's amount.
bool LookAlike(const Zkdataspace::TStalePayrollEntry& entry)
{
  return (entry.Untraced || entry.Unnamed) && !entry.Probable;
}

// Why the program cannot call a look-alike its own, as the booking's
// question lists it apart.
const char* LookAlikeReason(const Zkdataspace::TStalePayrollEntry& entry)
{
  using Zkdataspace::TLookAlikeVerdict;
  if (entry.Unwritten) {
    switch (entry.Why) {
    case TLookAlikeVerdict::OtherPage: return "BookedMonthLookAlikeOtherPage";
    case TLookAlikeVerdict::WrittenBeside: return "BookedMonthLookAlikeWrittenBeside";
    case TLookAlikeVerdict::EqualCopy: return "BookedMonthLookAlikeEqualCopy";
    default: return "BookedMonthLookAlikeOtherAmounts";
    }
  }
  return entry.Copy         ? "BookedMonthLookAlikeCopy"
         : entry.Unnamed    ? "BookedMonthLookAlikeUnnamed"
         : entry.TypedTitle ? "BookedMonthLookAlikeTypedTitle"
                            : "BookedMonthLookAlikeUntraced";
}

// A look-alike's line: the entry, its amount and why the program cannot
// call it its own; in a closed month, that "Zastąp" leaves it while the
// month stays closed (the question shows its box greyed).
QString LookAlikeLine(const Zkdataspace::TStalePayrollEntry& entry)
{
  QString reason = VRT_LngStrW("PAYROLLMESSAGES", LookAlikeReason(entry));
  if (entry.Closed)
    reason += LngTextWithArgs("PAYROLLMESSAGES", "BookedMonthLookAlikeClosed", {DateToDisplayStr(entry.Date, true)});
  return LngTextWithArgs("PAYROLLMESSAGES", "BookedMonthLookAlikeLine",
                         {DateToScreenStr(entry.Date), BookingTexts::EntryName(entry.Document, entry.Description),
                          MoneyText(entry.Booked), reason}) +
         DepartedPart(entry);
}

// Names the book's entries the stored payroll no longer gives; says the
// payroll was saved only when the data file was written (a failed write was
// told already). The program's own entries are named with the amounts the
// payroll gives them now, and the pay with no entry; those probably the
// booking's, written before titles were kept beside look-alikes, apart with
// the payroll's amount too; the entries that may have been typed by hand,
// and the other lines of the month the booking's question lists apart, are
// named once, apart, each with why, with no amount to correct them to (the
// question lists them apart and replaces them only where chosen). A closed
// month is said to hold "Zastąp" back only for an entry the question would
// take out; a look-alike on a closed page says so on its line (the question
// greys its box). "Zastąp" is advised only for months with an own entry to
// replace and without the pay of an employee deleted from the list:
// replacing one column would take her pay or contributions out of it and
// leave them in the other.
void TellStalePayrollBookings(const Zkdataspace::TPayrollChange& change, bool written)
{
  const std::vector<Zkdataspace::TStalePayrollEntry> stale = Zkdataspace::FindStalePayrollEntries(change);
  if (stale.empty()) return;
  QStringList departed;
  for (const Zkdataspace::TStalePayrollEntry& entry : stale) {
    const QString period = BookingTexts::PeriodText(entry.Month, entry.Year);
    if (!entry.DepartedNames.isEmpty() && !departed.contains(period)) departed << period;
  }
  QStringList lines;
  QStringList probable;
  QStringList lookAlikes;
  QStringList closed;
  bool replaceable = false;
  for (const Zkdataspace::TStalePayrollEntry& entry : stale) {
    const bool others = !departed.contains(BookingTexts::PeriodText(entry.Month, entry.Year));
    const QString month = DateToDisplayStr(entry.Date, true);
    // As the booking's question reads it: only an entry it may take out
    // ties "Zastąp" to a closed month; a look-alike there is left greyed.
    if (LookAlike(entry)) {
      lookAlikes << LookAlikeLine(entry);
      continue;
    }
    if (!entry.Missing && entry.Closed && others && !closed.contains(month)) closed << month;
    replaceable = replaceable || others;
    if (entry.Probable) {
      probable << LngTextWithArgs("PAYROLLMESSAGES", "BookedMonthChangedLine",
                                  {DateToScreenStr(entry.Date), BookingTexts::EntryName(entry.Document, entry.Description),
                                   MoneyText(entry.Booked), MoneyText(entry.Now)}) +
                      DepartedPart(entry);
      continue;
    }
    if (entry.Missing) {
      lines << LngTextWithArgs(
          "PAYROLLMESSAGES", "BookedMonthMissingLine",
          {entry.Description, MoneyText(entry.Now), BookingTexts::PeriodText(entry.Month, entry.Year)});
      continue;
    }
    QStringList args{DateToScreenStr(entry.Date), BookingTexts::EntryName(entry.Document, entry.Description),
                     MoneyText(entry.Booked)};
    if (!entry.Unlisted) args << MoneyText(entry.Now);
    const char* line = entry.Unlisted ? "BookedMonthUnlistedLine" : entry.Copy ? "BookedMonthCopyLine" : "BookedMonthChangedLine";
    lines << LngTextWithArgs("PAYROLLMESSAGES", line, args) +
                 DepartedPart(entry);
  }
  QStringList parts;
  if (!lines.isEmpty()) parts << LngTextWithArgs("PAYROLLMESSAGES", "BookedMonthChanged", {lines.join(u'\n')});
  if (!probable.isEmpty())
    parts << LngTextWithArgs("PAYROLLMESSAGES", "BookedMonthProbable", {probable.join(u'\n')});
  if (!lookAlikes.isEmpty())
    parts << LngTextWithArgs("PAYROLLMESSAGES", "BookedMonthLookAlikes", {lookAlikes.join(u'\n')});
  QString warning = parts.join(u'\n');
  if (written) warning.prepend(VRT_LngStrW("PAYROLLMESSAGES", "PayrollSaved") + u' ');
  warning += u'\n' + VRT_LngStrW("PAYROLLMESSAGES", replaceable ? (departed.isEmpty() ? "BookedMonthAdvice"
                                                                                         : "BookedMonthAdviceOthers")
                                                                 : "BookedMonthNoChange");
  if (!departed.isEmpty())
    warning += u'\n' + LngTextWithArgs("PAYROLLMESSAGES", "BookedMonthDepartedAdvice",
                                        {departed.join(QStringLiteral(", "))});
  if (!closed.isEmpty())
    warning += u'\n' + LngTextWithArgs("PAYROLLMESSAGES", closed.size() == 1 ? "BookedMonthClosed" : "BookedMonthsClosed",
                                       {closed.join(QStringLiteral(", "))});
  WarnMsg(warning);
}

// Names every month of the saved payroll that no longer holds its
// computation (its pay or another contract of the same person changed
// since; none is computed unasked), each contract with its months, until
// they are computed again.
void TellMonthsNotHoldingTheirComputation(const Zkdataspace::TPayroll& payroll)
{
  if (payroll.Employees == nullptr) return;
  QStringList lines;
  for (const Zkdataspace::TEmployee* employee : Zkdataspace::ActiveItems<Zkdataspace::TEmployee>(*payroll.Employees)) {
    if (employee->Salary == nullptr || employee->Salary->Years == nullptr) continue;
    std::vector<std::pair<std::uint32_t, const Zkdataspace::TEmployeeContributionMonth*>> stale;
    for (const auto* year : Zkdataspace::ActiveItems<Zkdataspace::TEmployeeContributionYear>(*employee->Salary->Years)) {
      if (year->Months == nullptr) continue;
      for (const auto* month : Zkdataspace::ActiveItems<Zkdataspace::TEmployeeContributionMonth>(*year->Months))
        if (month->NoLongerHoldsItsComputation())
          stale.emplace_back(static_cast<std::uint32_t>(year->Year) * 12 + static_cast<std::uint32_t>(month->MonthNo), month);
    }
    if (stale.empty()) continue;
    std::stable_sort(stale.begin(), stale.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList months;
    for (const auto& [order, month] : stale) months << PayrollMonthTexts::MonthOfYear(*month);
    lines << LngTextWithArgs("PAYROLLMESSAGES", "StaleMonthsLine",
                             {PayrollMonthTexts::ContractName(*employee), months.join(QStringLiteral(", "))});
  }
  if (!lines.isEmpty()) WarnMsg(LngTextWithArgs("PAYROLLMESSAGES", "StaleMonthsSaved", {lines.join(u'\n')}));
}

}  // namespace

TPayrollWnd::TPayrollWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  setWindowTitle(QStringLiteral("PayrollWnd"));
  FObjectType = Zkdataspace::ZkType::Payroll;
  FObjectId = PayrollId;
  EmployeesFrame = new TEmployeesFrame(this);
  EmployeesFrame->SetShowSearch(true);
  EmployeesFrame->OnSearchRow = [this](TObjectsCheckFrame* sender, TBasicDataObject* object, std::int32_t field,
                                       const QString& phrase, bool& match) {
    MatchSearchRow(sender, object, field, phrase, match);
  };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EmployeesFrame, 1);
  layout->addWidget(ButtonsPanel());
  resize(900, 520);
  InitForm();
}

TPayrollWnd::~TPayrollWnd() = default;

Zkdataspace::TPayroll* TPayrollWnd::Payroll() const
{
  return dynamic_cast<Zkdataspace::TPayroll*>(FObject);
}

bool TPayrollWnd::ControlsToObject(bool validate)
{
  // The frame edits the employees in place; before they are stored, each
  // renamed employee keeps the former names her pay is booked under.
  if (validate && FChange != nullptr && Payroll() != nullptr)
    Zkdataspace::KeepRenamedEmployeesBookedNames(*Payroll(), *FChange);
  return true;
}

void TPayrollWnd::ObjectToControls()
{
  FCaption = VRT_LngStrW("PAYROLLWND", "PayrollWnd");
  EmployeesFrame->ClearSearchFields();
  EmployeesFrame->AddSearchField(SearchName, VRT_LngStrW("PAYROLLMESSAGES", "ColFullName"));
  EmployeesFrame->AddSearchField(SearchAddress, VRT_LngStrW("PAYROLLMESSAGES", "ColAddress"));
  EmployeesFrame->AddSearchField(SearchPesel, VRT_LngStrW("PAYROLLMESSAGES", "ColPesel"));
  EmployeesFrame->AddSearchField(SearchVatId, VRT_LngStrW("PAYROLLMESSAGES", "ColNip"));
  EmployeesFrame->FillSearchFields();
  Zkdataspace::TPayroll* payroll = Payroll();
  EmployeesFrame->SetObjectList(payroll != nullptr ? payroll->Employees : nullptr);
  EmployeesFrame->RefreshRows();
}

void TPayrollWnd::SetMode(int mode)
{
  Zkdataspace::EnsurePayrollStored();
  FObjectId = PayrollId;
  TObjectBaseWndEx::SetMode(mode);
  FOpened.Take(FObject);
  FChange = FObject != nullptr ? std::make_unique<Zkdataspace::TPayrollChange>(*FObject) : nullptr;
}

void TPayrollWnd::MatchSearchRow(TObjectsCheckFrame*, TBasicDataObject* object, std::int32_t field,
                                 const QString& phrase, bool& match)
{
  const auto* employee = dynamic_cast<const Zkdataspace::TEmployee*>(object);
  if (employee == nullptr) return;
  QString value;
  switch (field) {
  case SearchVatId:
    value = employee->VatId.AsString();
    break;
  case SearchPesel:
    value = employee->Pesel.AsString();
    break;
  case SearchName:
    value = employee->GetFullName();
    break;
  case SearchAddress:
    value = employee->GetAddress();
    break;
  default:
    break;
  }
  match = value.toLower().contains(phrase.toLower());
}

void TPayrollWnd::FormActivate()
{
  TObjectBaseWndEx::FormActivate();
  EmployeesFrame->ArrangeRows();
}

void TPayrollWnd::FormCloseQuery(bool& canClose)
{
  TObjectBaseWndEx::FormCloseQuery(canClose);
  if (!canClose || !ClosingWithOk()) return;
  const bool written = SaveDataFile();
  if (FChange != nullptr) TellStalePayrollBookings(*FChange, written);
  if (Payroll() != nullptr) TellMonthsNotHoldingTheirComputation(*Payroll());
}

bool TPayrollWnd::WorkChanged()
{
  return FOpened.Differs(FObject);
}

QString TPayrollWnd::DropQuestion() const
{
  return VRT_LngStrW("PAYROLLMESSAGES", "DiscardPrompt");
}

void TPayrollWnd::FormClose(TCloseAction& action)
{
  TObjectBaseWndEx::FormClose(action);
  FChange.reset();
  // The payroll goes with the window: the frame lets go of its employees.
  EmployeesFrame->SetObjectList(nullptr);
  EmployeesFrame->RefreshRows();
}
