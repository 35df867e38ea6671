#include "gui/records/PayrollWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/DataFileSave.h"
#include "gui/ledger/BookingTexts.h"
#include "gui/records/EmployeesFrame.h"
#include "ledger/Employee.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollBookedNames.h"
#include "ledger/PayrollEntries.h"
#include "ledger/ZkObjectTypes.h"

#include <QStringList>
#include <QVBoxLayout>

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
// amount to correct it to.
bool LookAlike(const Zkdataspace::TStalePayrollEntry& entry)
{
  return entry.Untraced || entry.Unnamed;
}

// A look-alike's line: the entry, its amount and why the program cannot
// call it its own.
QString LookAlikeLine(const Zkdataspace::TStalePayrollEntry& entry)
{
  const char* reason = entry.Copy         ? "BookedMonthLookAlikeCopy"
                       : entry.Unwritten  ? "BookedMonthLookAlikeUnwritten"
                       : entry.Unnamed    ? "BookedMonthLookAlikeUnnamed"
                       : entry.TypedTitle ? "BookedMonthLookAlikeTypedTitle"
                                          : "BookedMonthLookAlikeUntraced";
  return LngTextWithArgs("PAYROLLMESSAGES", "BookedMonthLookAlikeLine",
                         {DateToScreenStr(entry.Date), BookingTexts::EntryName(entry.Document, entry.Description),
                          MoneyText(entry.Booked), VRT_LngStrW("PAYROLLMESSAGES", reason)}) +
         DepartedPart(entry);
}

// Names the book's entries the stored payroll no longer gives; says the
// payroll was saved only when the data file was written (a failed write was
// told already). The program's own entries are named with the amounts the
// payroll gives them now, and the pay with no entry; the entries that may
// have been typed by hand are named once, apart, with no amount to correct
// them to (the booking's question lists them apart and replaces them only
// where chosen). "Zastąp" is advised only for months with an own entry to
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
  QStringList lookAlikes;
  QStringList closed;
  bool replaceable = false;
  for (const Zkdataspace::TStalePayrollEntry& entry : stale) {
    const bool others = !departed.contains(BookingTexts::PeriodText(entry.Month, entry.Year));
    const QString month = DateToDisplayStr(entry.Date, true);
    if (!entry.Missing && entry.Closed && others && !closed.contains(month)) closed << month;
    if (LookAlike(entry)) {
      lookAlikes << LookAlikeLine(entry);
      continue;
    }
    replaceable = replaceable || others;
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
