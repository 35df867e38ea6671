/*
 * Asks for the dates, the one book, the tax office and the taxpayer data of a JPK_PKPIR file, and
 * closes with mrOk only after BNextClick has passed them all. The constructor builds the controls
 * and sets the dates; Initialize, run by FormShow when it has not run yet, loads the books, the
 * company and the office. Ticks and date changes all end in UpdateControls, which also refreshes
 * the stock note. Initialize clears FSelectedBooks, so the driver's list has to be assigned after
 * it. The accepted book leaves through that list, the rest through the getters.
 */
#include "gui/declarations/NewJpkPkpirWnd.h"

#include "app/CompanyFrame.h"
#include "app/CompanySettings.h"
#include "foundation/Clock.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MultiVar.h"
#include "foundation/MySettings.h"
#include "foundation/TaxIdentifiers.h"
#include "gui/declarations/JpkPkpirGui.h"
#include "gui/declarations/JpkTaxOfficeFrame.h"
#include "gui/declarations/JpkTaxpayerFields.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/ledger/BooksFrame.h"
#include "gui/ledger/NewYearStock.h"
#include "ledger/Book.h"
#include "ledger/Company.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

QString PkpirEditText(const QLineEdit* edit)
{
  return edit->text().trimmed();
}

// Returns the first ticked book in the order of the list, or null when none is ticked. The book
// still belongs to the list, so the pointer must not be kept across a reload of it.
const Zkdataspace::TBook* FirstCheckedBook(const Zkdataspace::TBooksList& books, TBooksFrame& frame)
{
  for (int i = 0; i < books.GetCount(); ++i) {
    Zkdataspace::TBook* book = books.GetItem(i);
    if (frame.IsObjectChecked(book)) return book;
  }
  return nullptr;
}

}  // namespace

TNewJpkPkpirWnd::TNewJpkPkpirWnd(QWidget* parent)
  : TAsksBeforeDropping(parent),
    FBooks(std::make_unique<Zkdataspace::TBooksList>()),
    FCompany(std::make_unique<Zkdataspace::TCompany>())
{
  CreateComponents();
  const TDateTime today = Date();
  // The dates are set before ConnectEvents, so the change handlers do not run while no books are
  // loaded. A window made on 15 March 2024 starts with 1 to 31 March 2024.
  BeginDateFrame->SetDate(FirstDayOfMonth(today));
  EndDateFrame->SetDate(LastDayOfMonth(today));
  JpkTaxOfficeFrame->FillItems();
  ConnectEvents();
  InitForm();
  UpdateControls();
}

TNewJpkPkpirWnd::~TNewJpkPkpirWnd() = default;

void TNewJpkPkpirWnd::CreateComponents()
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  PageControl = MakeComponent<QTabWidget>(this, "PageControl");

  TSGeneral = MakeComponent<QWidget>(PageControl, "TSGeneral");
  GBPeriod = MakeComponent<QGroupBox>(TSGeneral, "GBPeriod");
  LBegin = MakeComponent<QLabel>(GBPeriod, "LBegin");
  BeginDateFrame = new TTDateFrame(GBPeriod);
  BeginDateFrame->setObjectName(QStringLiteral("BeginDateFrame"));
  LEnd = MakeComponent<QLabel>(GBPeriod, "LEnd");
  EndDateFrame = new TTDateFrame(GBPeriod);
  EndDateFrame->setObjectName(QStringLiteral("EndDateFrame"));
  // A date is typed or picked in the calendar: a year away is a few keys,
  // not a click a month.
  for (TTDateFrame* frame : {BeginDateFrame, EndDateFrame}) {
    frame->SetEditable(true);
    frame->SetShowClear(true);
    frame->setMinimumWidth(150);
  }
  LBegin->setBuddy(BeginDateFrame->EDate);
  LEnd->setBuddy(EndDateFrame->EDate);
  auto* period = new QHBoxLayout(GBPeriod);
  period->addWidget(LBegin);
  period->addWidget(BeginDateFrame);
  period->addSpacing(24);
  period->addWidget(LEnd);
  period->addWidget(EndDateFrame);
  period->addStretch(1);

  GBTaxOffice = MakeComponent<QGroupBox>(TSGeneral, "GBTaxOffice");
  LTaxOffice = MakeComponent<QLabel>(GBTaxOffice, "LTaxOffice");
  JpkTaxOfficeFrame = new TJpkTaxOfficeFrame(GBTaxOffice);
  JpkTaxOfficeFrame->setObjectName(QStringLiteral("JpkTaxOfficeFrame"));
  LTaxOffice->setBuddy(JpkTaxOfficeFrame->CBDictionary);
  LPurpose = MakeComponent<QLabel>(GBTaxOffice, "LPurpose");
  RBDeclaration = MakeComponent<QRadioButton>(GBTaxOffice, "RBDeclaration");
  RBDeclaration->setChecked(true);
  // Both purpose buttons are disabled, so the one ticked here stays the answer.
  RBDeclaration->setEnabled(false);
  RBCorrection = MakeComponent<QRadioButton>(GBTaxOffice, "RBCorrection");
  RBCorrection->setEnabled(false);
  auto* office = new QGridLayout(GBTaxOffice);
  office->addWidget(LTaxOffice, 0, 0);
  office->addWidget(JpkTaxOfficeFrame, 0, 1, 1, 3);
  office->addWidget(LPurpose, 1, 0);
  office->addWidget(RBDeclaration, 1, 1);
  office->addWidget(RBCorrection, 1, 2);
  office->setColumnStretch(3, 1);

  GroupBox2 = MakeComponent<QGroupBox>(TSGeneral, "GroupBox2");
  BooksFrame = new TBooksFrame(GroupBox2);
  BooksFrame->setMinimumHeight(140);
  LMissingOpeningStock = MakeComponent<QLabel>(GroupBox2, "LMissingOpeningStock");
  LMissingOpeningStock->setWordWrap(true);
  LMissingOpeningStock->setVisible(false);
  auto* books = new QVBoxLayout(GroupBox2);
  books->addWidget(BooksFrame);
  books->addWidget(LMissingOpeningStock);
  auto* general = new QVBoxLayout(TSGeneral);
  general->addWidget(GBPeriod);
  general->addWidget(GBTaxOffice);
  general->addWidget(GroupBox2, 1);
  PageControl->addTab(TSGeneral, QStringLiteral("TSGeneral"));

  TSCompany = MakeComponent<QWidget>(PageControl, "TSCompany");
  // The program's one company block. The file names the taxpayer by full
  // name, identifiers and address only, so the natural person's own fields
  // stay hidden and the full name is open for both legal forms; the country
  // is always Poland.
  CompanyFrame = new TCompanyFrame(TSCompany);
  CompanyFrame->FFullNameEditable = true;
  // The frame only borrows the company; FCompany keeps the ownership.
  CompanyFrame->FCompany = FCompany.get();
  for (QWidget* personal : std::initializer_list<QWidget*>{
           CompanyFrame->LLegalShape, CompanyFrame->RBPerson, CompanyFrame->RBPartnership, CompanyFrame->LFirstName,
           CompanyFrame->EFirstName, CompanyFrame->LLastName, CompanyFrame->ELastName, CompanyFrame->LPesel,
           CompanyFrame->EPesel, CompanyFrame->LBirthDate, CompanyFrame->BirthDateFrame})
    personal->hide();
  CompanyFrame->EState->setEnabled(false);
  LCompanyNotice = MakeComponent<QLabel>(TSCompany, "LCompanyNotice");
  auto* company = new QVBoxLayout(TSCompany);
  company->addWidget(CompanyFrame);
  company->addStretch(1);
  company->addWidget(LCompanyNotice);
  PageControl->addTab(TSCompany, QStringLiteral("TSCompany"));

  BNext = MakeComponent<QPushButton>(this, "BNext");
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  for (QPushButton* button : {BNext, BCancel}) {
    // Enter presses the button that has the focus; none is the default.
    button->setAutoDefault(true);
    button->setDefault(false);
  }
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BNext);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);

  resize(646, 451);  // the design size; the form scales it to the screen's dpi
  setTabOrder(BNext, BCancel);
}

void TNewJpkPkpirWnd::ConnectEvents()
{
  connect(BNext, &QPushButton::clicked, this, &TNewJpkPkpirWnd::BNextClick);
  connect(BCancel, &QPushButton::clicked, this, &TNewJpkPkpirWnd::BCancelClick);
  BooksFrame->OnValueChanged = [this](TObjectsFrame*, TBasicDataObject*, int) { BooksValueChanged(); };
  BooksFrame->OnMultiCheck = [this](TObjectsFrame*) { BooksMultiChecked(); };
  BeginDateFrame->OnChange = [this](TTDateFrame*) { BeginDateChanged(); };
  EndDateFrame->OnChange = [this](TTDateFrame*) { EndDateChanged(); };
}

TDateTime TNewJpkPkpirWnd::GetDateFrom() const { return BeginDateFrame->GetDate(); }
TDateTime TNewJpkPkpirWnd::GetDateTo() const { return EndDateFrame->GetDate(); }

QString TNewJpkPkpirWnd::GetTaxOfficeCode() const
{
  return JpkTaxOfficeFrame->GetValue().AsString();
}

QString TNewJpkPkpirWnd::GetFullName() const { return PkpirEditText(CompanyFrame->EFullName); }

// Separators typed into the field are dropped here, so "123-456-32-18" is returned as
// "1234563218", and a field holding nothing but dashes counts as empty in BNextClick.
QString TNewJpkPkpirWnd::GetVatid() const
{
  return QString::fromLatin1(KeepAlphanumeric(CompanyFrame->EVatid->text().toUtf8()));
}

QString TNewJpkPkpirWnd::GetRegon() const
{
  return QString::fromLatin1(KeepDigits(CompanyFrame->ERegon->text().toUtf8()));
}

QString TNewJpkPkpirWnd::GetVoivodship() const { return PkpirEditText(CompanyFrame->EVoivodship); }
QString TNewJpkPkpirWnd::GetCounty() const { return PkpirEditText(CompanyFrame->ECounty); }
QString TNewJpkPkpirWnd::GetCommune() const { return PkpirEditText(CompanyFrame->ECommune); }
QString TNewJpkPkpirWnd::GetStreet() const { return PkpirEditText(CompanyFrame->EStreet); }
QString TNewJpkPkpirWnd::GetHouse() const { return PkpirEditText(CompanyFrame->EHouse); }
QString TNewJpkPkpirWnd::GetFlat() const { return PkpirEditText(CompanyFrame->EFlat); }
QString TNewJpkPkpirWnd::GetCity() const { return PkpirEditText(CompanyFrame->ECity); }
QString TNewJpkPkpirWnd::GetZip() const { return PkpirEditText(CompanyFrame->EZip); }
QString TNewJpkPkpirWnd::GetPost() const { return PkpirEditText(CompanyFrame->EPost); }

// One ticked book or more enables the button although BNextClick takes exactly one: with several
// ticked, the click answers with a message instead of the button staying grey without a reason.
void TNewJpkPkpirWnd::UpdateControls()
{
  BNext->setEnabled(BooksFrame->GetCheckedCount() > 0);
  ShowOpeningStockNote();
}

void TNewJpkPkpirWnd::ShowOpeningStockNote()
{
  // With no book or several ticked there is no single book to speak about, so the id becomes 0 and
  // the note goes away.
  const Zkdataspace::TBook* book = BooksFrame->GetCheckedCount() == 1 ? FirstCheckedBook(*FBooks, *BooksFrame) : nullptr;
  const std::uint32_t id = book != nullptr ? static_cast<std::uint32_t>(book->Id) : 0u;
  // The book is read whole for it: once for each book ticked. The closing
  // stock follows the period's last day.
  if (id != FNoteBookId) {
    FNoteBookId = id;
    FOpeningStockNote.clear();
    FNoteBook.reset();
    if (id != 0) {
      // A separate copy is loaded by its id, so the books in FBooks that the frame shows are not
      // touched.
      FNoteBook = std::make_unique<Zkdataspace::TBook>();
      FNoteBook->Id = id;
      FNoteBook->Load(0);
      FOpeningStockNote = OpeningStockNote(*FNoteBook);
    }
  }
  QStringList notes;
  if (!FOpeningStockNote.isEmpty()) notes << FOpeningStockNote;
  if (FNoteBook != nullptr) {
    // Worked out at each call and not kept, because it depends on the end date as well as on the
    // book.
    if (const QString closing = JpkPkpirClosingStockNote(*FNoteBook, GetDateTo()); !closing.isEmpty()) notes << closing;
  }
  LMissingOpeningStock->setText(notes.join(u'\n'));
  LMissingOpeningStock->setVisible(!LMissingOpeningStock->text().isEmpty());
  FitOpeningStockNote();
}

void TNewJpkPkpirWnd::FitOpeningStockNote()
{
  // Hidden, the window has no widths yet: showing it fits the note.
  if (!isVisible() || LMissingOpeningStock->isHidden()) return;
  // Pending layout work is finished first, so that the width read from BooksFrame is the current
  // one.
  layout()->activate();
  const int lines = LMissingOpeningStock->heightForWidth(BooksFrame->width());
  // This test also ends the recursion: a new minimum height can resize the window, resizeEvent
  // calls this method again, and with the height already right it stops here.
  if (lines == LMissingOpeningStock->minimumHeight()) return;
  // The tab page does not hand a wrapped label's height for its width up to
  // the window, which would squeeze the note over the books: the note asks
  // for its lines, and the window's layout, made again, grows the window.
  LMissingOpeningStock->setMinimumHeight(lines);
  // Climbs from the note to the last widget below the window, dropping each one's remembered size
  // and redoing its layout, so that the new height is known at every level before the window's own
  // layout runs.
  for (QWidget* widget = LMissingOpeningStock; widget != nullptr && widget != this; widget = widget->parentWidget()) {
    widget->updateGeometry();
    if (widget->layout() != nullptr) widget->layout()->activate();
  }
  layout()->activate();
}

void TNewJpkPkpirWnd::resizeEvent(QResizeEvent* event)
{
  // The note wraps differently at another width, so its height is worked out again after the base
  // class has handled the resize.
  TAsksBeforeDropping<TBaseForm>::resizeEvent(event);
  FitOpeningStockNote();
}

void TNewJpkPkpirWnd::LoadBooks()
{
  // The remembered note is dropped with the old list: the book may have changed in the meantime
  // under the same id, and ShowOpeningStockNote would otherwise take it as already read.
  FNoteBookId = 0;
  FNoteBook.reset();
  FOpeningStockNote.clear();
  LMissingOpeningStock->clear();
  FBooks->Load(0);
  BooksFrame->VatBooksOnly = false;
  BooksFrame->SetObjectList(FBooks.get());
  BooksFrame->RefreshRows();
  // Comes last, when the frame has its new list and rows; the year is that of the begin date.
  BooksFrame->CheckBooksOfYear(YearOf(GetDateFrom()));
}

void TNewJpkPkpirWnd::LoadCompany()
{
  ClientCalls::SettingsToCompany(*Settings(), *FCompany);
  Zkdataspace::TCompany& company = *FCompany;
  // Only a blank full name of a natural person is filled in. The outer trim matters when one part
  // is missing: an empty first name and "Kowalska" join to " Kowalska", which becomes "Kowalska".
  // The name is set in FCompany and reaches the settings only if SaveCompany runs later.
  if (!company.Partnership && company.FullName.AsString().trimmed().isEmpty())
    company.FullName = QStringList{company.FirstName.AsString().trimmed(), company.LastName.AsString().trimmed()}
                           .join(u' ')
                           .trimmed();
  CompanyFrame->FCompany = FCompany.get();
  // Runs before the country text is set, so that the file's country is the one left in the field.
  CompanyFrame->ObjectToControls();
  // The file always names Poland: the country shown is the file's.
  CompanyFrame->EState->setText(VRT_LngStrW("NEWJPKPKPIRWND", "EState"));
}

void TNewJpkPkpirWnd::SaveCompany()
{
  // The country shown is no entry of the user's: the settings keep theirs.
  const QString country = FCompany->State.AsString();
  // The country is read before this call and put back after it, so whatever the frame writes there
  // is undone before the company goes to the settings.
  CompanyFrame->ControlsToObject();
  FCompany->State = country;
  ClientCalls::CompanyToSettings(*FCompany, *Settings());
}

void TNewJpkPkpirWnd::LoadTaxOffice()
{
  JpkTaxOfficeFrame->SetValue(TMultiVar(Settings()->JpkPkpirTaxOffice()));
}

void TNewJpkPkpirWnd::SaveTaxOffice()
{
  Settings()->SetJpkPkpirTaxOffice(GetTaxOfficeCode());
}

void TNewJpkPkpirWnd::BooksValueChanged() { UpdateControls(); }

void TNewJpkPkpirWnd::BooksMultiChecked() { UpdateControls(); }

void TNewJpkPkpirWnd::BeginDateChanged()
{
  // Each date handler selects by the year of its own date, so the date changed last decides. With
  // a range from December 2023 to January 2024, changing the begin date selects by 2023 and
  // changing the end date by 2024.
  BooksFrame->CheckBooksOfYear(YearOf(GetDateFrom()));
  UpdateControls();
}

void TNewJpkPkpirWnd::EndDateChanged()
{
  BooksFrame->CheckBooksOfYear(YearOf(GetDateTo()));
  // Needed even when the ticks stay as they were, since the closing stock note follows the end
  // date.
  UpdateControls();
}

void TNewJpkPkpirWnd::Initialize()
{
  // A list assigned before this call is lost, and BNextClick would then hand over no book.
  FSelectedBooks = nullptr;
  LoadBooks();
  LoadCompany();
  LoadTaxOffice();
  FInitialized = true;
}

bool TNewJpkPkpirWnd::PeriodOutsideYear(std::int32_t year) const
{
  // Testing the two ends is enough, because BNextClick has already refused a reversed range. For
  // the year 2024, 1 December 2024 to 31 January 2025 is outside through its end date.
  return YearOf(GetDateFrom()) != year || YearOf(GetDateTo()) != year;
}

void TNewJpkPkpirWnd::FormShow()
{
  // FInitialized is set by Initialize itself, so a caller that has already run it does not get its
  // data loaded a second time here.
  if (!FInitialized) Initialize();
  // Shown again after its report, it stays on the page the user left.
  if (!ShownAgain()) PageControl->setCurrentIndex(0);
  UpdateControls();
  if (BeginDateFrame->EDate->isEnabled()) BeginDateFrame->EDate->setFocus();
}

void TNewJpkPkpirWnd::BNextClick()
{
  // A date typed wrong is never read as the date shown before it.
  if (!CheckDateFrames(TSGeneral)) return;
  if (GetDateFrom() > GetDateTo()) {
    ErrorMsg(VRT_LngStrW("JPKMESSAGES", "ErrorRangeReversed"));
    PageControl->setCurrentWidget(TSGeneral);
    BeginDateFrame->EDate->setFocus();
    return;
  }
  // Catches no ticked book as well as several.
  if (BooksFrame->GetCheckedCount() != 1) {
    ErrorMsg(VRT_LngStrW("JPKMESSAGES", "ErrorOneBook"));
    PageControl->setCurrentWidget(TSGeneral);
    BooksFrame->setFocus();
    return;
  }
  if (GetTaxOfficeCode().isEmpty()) {
    PageControl->setCurrentWidget(TSGeneral);
    JpkTaxOfficeFrame->CBDictionary->setFocus();
    ErrorMsg(VRT_LngStrW("JPKMESSAGES", "ErrorNoTaxOffice"));
    return;
  }
  const Zkdataspace::TBook* book = FirstCheckedBook(*FBooks, *BooksFrame);
  if (FSelectedBooks != nullptr) {
    // Emptied at each click, so that a second try does not add to the book of the first. The list
    // is filled before the remaining checks, so it counts only once the window has answered mrOk.
    FSelectedBooks->Clear();
    if (book != nullptr) FSelectedBooks->AddNewItem()->Id = book->Id;
  }
  const std::int32_t year = book != nullptr ? static_cast<std::int32_t>(book->Year) : 0;
  // An empty date reads as 0.0. An empty begin date, or two empty ones, pass the reversed-range
  // test above and are stopped here, before their year is compared with the book's.
  if (GetDateFrom() == 0.0 || GetDateTo() == 0.0) {
    PageControl->setCurrentWidget(TSGeneral);
    (GetDateFrom() == 0.0 ? BeginDateFrame : EndDateFrame)->EDate->setFocus();
    ErrorMsg(VRT_LngStrW("JPKMESSAGES", "ErrorRangeDateMissing"));
    return;
  }
  if (PeriodOutsideYear(year)) {
    // The file holds the entries of one book's year: for a range beyond it
    // no file could be made, so the window says why at once.
    PageControl->setCurrentWidget(TSGeneral);
    BeginDateFrame->EDate->setFocus();
    ErrorMsg(LngTextWithArgs("JPKMESSAGES", "ErrorRangeOutsideBook",
                             {DateToScreenStr(GetDateFrom()), DateToScreenStr(GetDateTo()), QString::number(year)}));
    return;
  }
  // The schema takes no file without these: refused at once, naming them.
  std::vector<QLineEdit*> blank;
  // Only the full name, the NIP and the city are required here; REGON and the other address fields
  // may stay empty without stopping the click.
  if (GetFullName().isEmpty()) blank.push_back(CompanyFrame->EFullName);
  if (GetVatid().isEmpty()) blank.push_back(CompanyFrame->EVatid);
  if (GetCity().isEmpty()) blank.push_back(CompanyFrame->ECity);
  // The page is turned first, so that the fields named are in view when the refusal comes.
  if (!blank.empty()) PageControl->setCurrentWidget(TSCompany);
  if (!RequiredTaxpayerFieldsFilled(blank)) return;
  SetModalResult(mrOk);
}

void TNewJpkPkpirWnd::KeepTypedData()
{
  // Both calls read the controls as they are now, so this has to run while the window still holds
  // the values the file was made from.
  SaveTaxOffice();
  SaveCompany();
}

void TNewJpkPkpirWnd::BCancelClick() { SetModalResult(mrCancel); }
