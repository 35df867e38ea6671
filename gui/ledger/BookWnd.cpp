/*
 * Runs the window that edits one ledger book a month at a time. ObjectToControls takes the
 * framework's object as FBook, fills the month chooser and loads the selected month's entries; a
 * new choice passes through MonthSelected to the entries frame and the buttons. The month buttons
 * go through MonthCommand, which asks first, then through SetMonthStatus, which ends in SaveBook.
 * Storing keeps one order: the book, the equipment record, the notice to FClosingStock, then the
 * data file. FBook may be null, so the commands that read it test it first.
 */
#include "gui/ledger/BookWnd.h"

#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/ledger/BookDataSave.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/LedgerHooks.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/ItemLists.h"
#include "ledger/ZkObjectTypes.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Finds the window's prompts, search field captions and title pattern in one text section, so a
// key used below must exist there.
QString Message(const char* key)
{
  return VRT_LngStrW("BOOKWNDMESSAGES", key);
}

}  // namespace

TBookWnd::TBookWnd(QWidget* parent)
  : TObjectBaseWndEx(parent)
{
  FObjectType = Zkdataspace::ZkType::Book;
  CreateComponents();
  setMinimumSize(1000, 400);
  InitForm();
}

// Called once, from the constructor. FBook is still null here, so nothing in it may depend on a
// book.
void TBookWnd::CreateComponents()
{
  auto* topPanel = MakeComponent<QFrame>(this, "TopPanel");
  Label1 = MakeComponent<QLabel>(topPanel, "Label1");
  BookMonthsFrame = new TBookMonthsFrame(topPanel);
  Label1->setBuddy(BookMonthsFrame->CBMonths);
  BAddMonth = MakeComponent<QPushButton>(topPanel, "BAddMonth");
  BOpenMonth = MakeComponent<QPushButton>(topPanel, "BOpenMonth");
  BCloseMonth = MakeComponent<QPushButton>(topPanel, "BCloseMonth");
  BDeleteMonth = MakeComponent<QPushButton>(topPanel, "BDeleteMonth");
  BBookMenu = MakeComponent<QPushButton>(topPanel, "BBookMenu");
  auto* top = new QHBoxLayout(topPanel);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(Label1);
  top->addWidget(BookMonthsFrame);
  for (QPushButton* button : {BAddMonth, BOpenMonth, BCloseMonth, BDeleteMonth}) top->addWidget(button);
  top->addStretch(1);
  top->addWidget(BBookMenu);

  auto* actions = MakeComponent<QObject>(this, "ActionList");
  AAnnualReport = MakeComponent<QAction>(actions, "AAnnualReport");
  AProperties = MakeComponent<QAction>(actions, "AProperties");
  AStockTakingsTable = MakeComponent<QAction>(actions, "AStockTakingsTable");
  AZUS = MakeComponent<QAction>(actions, "AZUS");
  ABookSummary = MakeComponent<QAction>(actions, "ABookSummary");
  BookMenu = MakeComponent<QMenu>(this, "BookMenu");
  // A menu entry is an action of its own that triggers the real one. Its caption starts empty and
  // is copied whenever the action reports a change, so the action's text has to be set after this
  // connection for the entry to show it.
  const auto menuItem = [this](const char* name, QAction* action) {
    QAction* item = BookMenu->addAction(QString());
    item->setObjectName(QLatin1String(name));
    connect(item, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::changed, item, [item, action] { item->setText(action->text()); });
  };
  menuItem("Raportroczny1", AAnnualReport);
  menuItem("Podsumowanieroczne1", ABookSummary);
  menuItem("abelaspiswznaturyremanentw1", AStockTakingsTable);
  menuItem("ZUSiPIT1", AZUS);
  menuItem("Ksiga1", AProperties);

  // Made before the bottom row, so that Tab goes from the month's controls
  // to the entries and only then to the output buttons and "Zamknij".
  BookItemsFrame = new TBookItemsFrame(this);
  // The numbers must agree with the cases of MatchesSearch: a field listed only here would leave
  // every entry's match result as the caller set it.
  static const std::pair<std::int32_t, const char*> searchFields[] = {
      {202, "SearchName"},    {203, "SearchAddress"}, {204, "SearchNip"},    {235, "SearchDescription"},
      {236, "SearchDocument"}, {239, "SearchResearch"}, {240, "SearchRemarks"}};
  for (const auto& [id, key] : searchFields) BookItemsFrame->AddSearchField(id, Message(key));
  BookItemsFrame->FillSearchFields();
  BookItemsFrame->SetShowSearch(true);
  // The frame passes the field before the phrase and the result, while MatchesSearch takes them in
  // another order. The call is virtual, so a derived window can replace the test.
  BookItemsFrame->OnSearchRow = [this](TObjectsCheckFrame*, TBasicDataObject* entry, std::int32_t field,
                                       const QString& phrase, bool& matched) {
    MatchesSearch(entry, matched, phrase, field);
  };

  auto* bottomPanel = MakeComponent<QFrame>(this, "BottomPanel");
  auto* bottom = new QHBoxLayout(bottomPanel);
  bottom->setContentsMargins(0, 0, 0, 0);
  // Adds the output buttons to the row first, so the stretch added later leaves them at the left
  // and BClose at the right. UpdateOutputControls uses these buttons without a null test, so they
  // must exist before any month is shown.
  CreateOutputComponents(bottomPanel, bottom);
  BClose = MakeComponent<QPushButton>(bottomPanel, "BClose");
  bottom->addStretch(1);
  bottom->addWidget(BClose);
  BSave->hide();
  BCancel->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(topPanel);
  layout->addWidget(BookItemsFrame, 1);
  layout->addWidget(bottomPanel);
  layout->addWidget(ButtonsPanel());
  ButtonsPanel()->hide();

  // Connected only now because MonthSelected reaches the entries frame and the output buttons,
  // which must already be made.
  BookMonthsFrame->OnMonthSelected = [this](TBookMonthsFrame*) { MonthSelected(); };
  // The entries frame stores the book by itself, without SaveBook, so the closing stock has to be
  // told here as well.
  BookItemsFrame->OnBookStored = [this] { FClosingStock.BookStored(); };
  connect(BAddMonth, &QPushButton::clicked, this, &TBookWnd::BAddMonthClick);
  connect(BOpenMonth, &QPushButton::clicked, this, &TBookWnd::BOpenMonthClick);
  connect(BCloseMonth, &QPushButton::clicked, this, &TBookWnd::BCloseMonthClick);
  connect(BDeleteMonth, &QPushButton::clicked, this, &TBookWnd::BDeleteMonthClick);
  connect(BClose, &QPushButton::clicked, this, &TBookWnd::BCloseClick);
  connect(BBookMenu, &QPushButton::clicked, this, &TBookWnd::BBookMenuClick);
  connect(AProperties, &QAction::triggered, this, &TBookWnd::APropertiesExecute);
  connect(AAnnualReport, &QAction::triggered, this, &TBookWnd::AAnnualReportExecute);
  connect(ABookSummary, &QAction::triggered, this, &TBookWnd::ABookSummaryExecute);
  connect(AStockTakingsTable, &QAction::triggered, this, &TBookWnd::AStockTakingsTableExecute);
  connect(AZUS, &QAction::triggered, this, &TBookWnd::AZUSExecute);
}

void TBookWnd::FormShow()
{
  TObjectBaseWndEx::FormShow();
  // Tested at each showing, so a hook installed after the window was made still enables the
  // command.
  AZUS->setEnabled(static_cast<bool>(LedgerHooks().EditContributions));
  UpdateMonthControls();
}

// An object that is not a book gives a null FBook: the id becomes 0, the chooser gets no months
// and UpdateMonthControls leaves the month buttons hidden. The chooser must be filled before
// LoadMonthItems, which asks it for the selected month.
void TBookWnd::ObjectToControls()
{
  FBook = dynamic_cast<Zkdataspace::TBook*>(FObject);
  FObjectId = FBook != nullptr ? FBook->Id : 0;
  BeginBookDataFileSaves();
  // Entries may be added to the equipment record from the entry editor.
  Zkdataspace::EnsureEquipmentRecordStored();
  Zkdataspace::EquipmentRecord().Load(0);
  FClosingStock.Watch(FBook);
  BookMonthsFrame->FMonths = FBook != nullptr ? FBook->Months : nullptr;
  // The chooser is given today's month whatever the book's year: on a day in March a book of an
  // earlier year gets March too.
  BookMonthsFrame->FillMonths(MonthOf(Date()));
  // The window is reused for every book: a phrase searched in another book
  // does not follow into this one.
  BookItemsFrame->ESearchPhrase->clear();
  LoadMonthItems();
  UpdateMonthControls();
}

// Collects only the entry rows, since a month's status is written straight into the month by
// SetMonthStatus. Without a book it returns false and the rows are not touched.
bool TBookWnd::ControlsToObject(bool validate)
{
  return FBook != nullptr && BookItemsFrame->StoreRows(validate);
}

// Hands the frame the selected month's list, or null when no month is selected. Called again after
// a status change or a renumbering, because the rows shown are then out of date.
void TBookWnd::LoadMonthItems()
{
  Zkdataspace::TBookMonth* month = BookMonthsFrame->GetSelectedMonth();
  BookItemsFrame->SetObjectList(month != nullptr ? month->Items : nullptr);
  BookItemsFrame->RefreshRows();
  BookItemsFrame->ArrangeRows();
}

void TBookWnd::MonthSelected()
{
  TWaitCursor wait;
  LoadMonthItems();
  UpdateMonthControls();
}

void TBookWnd::UpdateMonthControls()
{
  // All four are hidden first, so the early return below leaves none showing. An empty month then
  // offers opening, an open one closing and deleting, a closed one reopening; any other status
  // offers nothing.
  for (QPushButton* button : {BAddMonth, BOpenMonth, BCloseMonth, BDeleteMonth}) button->setVisible(false);
  // Must come before the return below, as the output buttons have to be disabled when no month is
  // selected.
  UpdateOutputControls();
  const Zkdataspace::TBookMonth* month = BookMonthsFrame->GetSelectedMonth();
  if (month == nullptr || FBook == nullptr) return;
  const std::uint32_t status = month->Status;
  BAddMonth->setVisible(status == Zkdataspace::MonthStatus::Empty);
  BCloseMonth->setVisible(status == Zkdataspace::MonthStatus::Open);
  BOpenMonth->setVisible(status == Zkdataspace::MonthStatus::Closed);
  BDeleteMonth->setVisible(status == Zkdataspace::MonthStatus::Open);
  // The names are one text split at semicolons and picked by the chooser's position, so both must
  // run in the same order: position 2 takes the third name. A position of -1 gives an empty name.
  const QStringList names = VRT_LngStrW("NUMBERS", "Months").split(QLatin1Char(';'));
  setWindowTitle(Message("MonthCaption")
                     .arg(names.value(BookMonthsFrame->CBMonths->currentIndex()))
                     .arg(static_cast<std::int32_t>(FBook->Year)));
}

// Sets the status without asking and without checking the step from the old one; the question is
// MonthCommand's and the allowed steps follow from which buttons are visible.
void TBookWnd::SetMonthStatus(std::uint32_t status)
{
  TWaitCursor wait;
  Zkdataspace::TBookMonth* month = BookMonthsFrame->GetSelectedMonth();
  if (month == nullptr) return;
  month->Status = status;
  BookMonthsFrame->update();
  BookMonthsFrame->CBMonths->update();
  UpdateMonthControls();
  LoadMonthItems();
  // The button just used is gone: the next one in line may be the one that
  // closes the month again, so the keys go to the entries instead.
  if (status == Zkdataspace::MonthStatus::Open) BookItemsFrame->ListView()->setFocus(Qt::OtherFocusReason);
  // Last, so the store and the data file receive the new status.
  SaveBook();
}

void TBookWnd::UpdateEquipmentRecord()
{
  StoreWhole(Zkdataspace::EquipmentRecord());
}

// Each later step relies on the one before: an exception while storing the book leaves the
// equipment record, the closing stock and the data file as they were.
void TBookWnd::SaveBook()
{
  if (FBook == nullptr) return;
  StoreWhole(*FBook);
  UpdateEquipmentRecord();
  FClosingStock.BookStored();
  SaveBookDataFile();
}

void TBookWnd::MonthCommand(const char* question, std::uint32_t status, bool reset)
{
  Zkdataspace::TBookMonth* month = BookMonthsFrame->GetSelectedMonth();
  if (month == nullptr) return;
  // Emptying a month cannot be undone, a closed month takes no more
  // entries, and one opened again lets its settled entries be changed:
  // Enter must do none of them.
  const bool cautious = reset || status == Zkdataspace::MonthStatus::Closed ||
                        static_cast<std::uint32_t>(month->Status) == Zkdataspace::MonthStatus::Closed;
  const int defaultButton = cautious ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
  if (MsgBox(Message(question), MB_ICONQUESTION | MB_YESNO | defaultButton) != IDYES) return;
  // Emptied before SetMonthStatus, which reloads the rows and saves, so the emptied month is what
  // gets shown and stored.
  if (reset) month->Reset();
  SetMonthStatus(status);
}

void TBookWnd::BAddMonthClick() { MonthCommand("OpenEmptyPrompt", Zkdataspace::MonthStatus::Open, false); }
void TBookWnd::BOpenMonthClick() { MonthCommand("ReopenPrompt", Zkdataspace::MonthStatus::Open, false); }
void TBookWnd::BCloseMonthClick() { MonthCommand("ClosePrompt", Zkdataspace::MonthStatus::Closed, false); }
void TBookWnd::BDeleteMonthClick() { MonthCommand("DeletePrompt", Zkdataspace::MonthStatus::Empty, true); }

void TBookWnd::BCloseClick()
{
  SetModalResult(mrOk);
}

void TBookWnd::BBookMenuClick()
{
  PopupMenuAt(BBookMenu, BookMenu);
}

void TBookWnd::AZUSExecute()
{
  const TContributionsEdit& edit = LedgerHooks().EditContributions;
  if (FBook == nullptr || !edit) return;
  // False means nothing is refreshed or saved. Nothing is recomputed here either, so the hook must
  // return with the book's months already up to date.
  if (!edit(*this, *FBook)) return;
  UpdateMonthControls();
  SaveBook();
}

void TBookWnd::APropertiesExecute()
{
  const TBookPropertiesRun& run = BookPropertiesRun();
  if (FBook == nullptr || !run) return;
  // Read beforehand because the properties window changes the book itself. A first number going
  // from 1 to 51 renumbers every month; a change of other properties skips that.
  const std::uint32_t firstNumber = FBook->StartingItemPos;
  if (!run(*FBook)) return;
  if (static_cast<std::uint32_t>(FBook->StartingItemPos) != firstNumber && FBook->Months != nullptr) {
    FBook->Months->RenumberAllPositions();
    LoadMonthItems();
  }
  // Needed even without renumbering, since the caption shows the book's year.
  UpdateMonthControls();
  SaveBook();
}

void TBookWnd::FormCloseQuery(bool& canClose)
{
  // Every way of closing stores the book. A data file that cannot be
  // written keeps nobody here: the book is in the store, the user is told,
  // and the main window's saves try again.
  TWaitCursor wait;
  // When this refuses, the window stays open and none of the steps below run. They are SaveBook's
  // steps without the storing of the book itself.
  canClose = CloseWithSave();
  if (!canClose) return;
  UpdateEquipmentRecord();
  FClosingStock.BookStored();
  SaveBookDataFile();
}

// A result of mrCancel is passed on as mrOk; only mrNone goes through unchanged.
void TBookWnd::done(int result)
{
  // Escape and the close box store the book as "Zamknij" does, so the
  // window ends as "Zamknij" ends it and its list shows the book as stored.
  TObjectBaseWndEx::done(result == mrNone ? result : mrOk);
}

// An entry that is not a book item, or an unknown field, leaves matched as the caller set it.
void TBookWnd::MatchesSearch(TBasicDataObject* entry, bool& matched, const QString& phrase,
                             std::int32_t field) const
{
  const auto* item = dynamic_cast<const Zkdataspace::TBookItem*>(entry);
  if (item == nullptr) return;
  const Zkdataspace::TCustomer* customer = item->Customer;
  QString text;
  switch (field) {
  case 202: text = customer != nullptr ? customer->Name.AsString() : QString(); break;
  case 203: text = customer != nullptr ? customer->Address.AsString() : QString(); break;
  case 204: text = customer != nullptr ? customer->VatId.AsString() : QString(); break;
  case 235: text = item->EventDescription.AsString(); break;
  case 236: text = item->DocumentSeqNo.AsString(); break;
  case 239: text = item->ResearchDescription.AsString(); break;
  case 240: text = item->Remarks.AsString(); break;
  default: return;
  }
  // The phrase "papier" finds "Zakup PAPIERU". An entry without a customer has an empty text,
  // which only an empty phrase matches.
  matched = text.toLower().contains(phrase.toLower());
}
