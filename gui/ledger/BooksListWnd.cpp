/*
 * Lists the ledger books from a store query and adds opening, creating, cloning and deleting to
 * the framework's list window. ANewBookExecute and ANextYearExecute each prepare FNewBook and end
 * in AddNewBook, whose framework call takes the book from CreateExternalObject. DeleteSelected
 * fills FLaterOpenings before the framework's delete, and ConfirmDelete words its question from
 * it. After opening or adding, RefreshDependentLists reloads the other open windows that depend on
 * the books.
 */
#include "gui/ledger/BooksListWnd.h"

#include "datacore/DataObjectRequests.h"
#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "gui/framework/lists/ListWndParts.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/DataFileSave.h"
#include "gui/framework/xdi/XDI.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/NewYearStock.h"
#include "gui/ledger/StoredBookYears.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/ItemLists.h"
#include "ledger/Partner.h"
#include "ledger/YearRanges.h"
#include "ledger/ZkObjectTypes.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr std::int32_t BooksQuery = 26;

TObjectListBaseWnd* BooksListVar = nullptr;

// Missing rules, like any form other than the flat rate, give the progressive text.
QString TaxFormText(const Zkdataspace::TContributions* rules)
{
  const bool flat = rules != nullptr && rules->TaxationForm == Zkdataspace::IncomeTaxForm::FlatRate;
  return VRT_LngStrW("BOOKSLISTMESSAGES", flat ? "TaxFormFlat" : "TaxFormProgressive");
}

// How the book's income tax is worked out: the owner's form, or each
// partner's of a partnership.
QString TaxFormsOf(const Zkdataspace::TBook& book)
{
  const Zkdataspace::TCompany* company = book.Company;
  if (company == nullptr) return TaxFormText(nullptr);
  // The company's own contributions answer for a business that is no partnership and, further
  // down, for a partnership without active partners. Two active partners give two entries joined
  // by "; ".
  if (!company->Partnership || company->Partners == nullptr) return TaxFormText(company->Contributions);
  QStringList forms;
  for (const Zkdataspace::TPartner* partner : Zkdataspace::ActiveItems<Zkdataspace::TPartner>(*company->Partners))
    forms << LngTextWithArgs("BOOKSLISTMESSAGES", "PartnerTaxForm",
                             {partner->GetFullName(), TaxFormText(partner->Contributions)});
  return forms.isEmpty() ? TaxFormText(company->Contributions) : forms.join(QStringLiteral("; "));
}

// A book cloned from the source starts the tax year after it, kept from
// January: the record the source went on from, its carried-in values and
// its first position belong to the source's year alone.
void StartNextYear(Zkdataspace::TBook& book, const Zkdataspace::TBook& source)
{
  // Has to run after InitFromTemplate, so that nothing taken from the source stays in these
  // fields. A source of 2024 gives year 2025, month 1, position 1 and seven carried amounts of
  // zero.
  book.Year = static_cast<std::int32_t>(source.Year) + 1;
  book.FirstMonth = 1;
  book.ContinuesRecord = false;
  book.StartingItemPos = 1u;
  for (TCurrencyProperty* carried : {&book.CarriedSales, &book.CarriedOtherRevenues, &book.CarriedGoodsPurchase,
                                     &book.CarriedSideCosts, &book.CarriedWages, &book.CarriedOtherExpenses,
                                     &book.CarriedResearchCosts})
    *carried = Currency();
}

}  // namespace

TBooksListWnd::TBooksListWnd(QWidget* parent)
  : TObjectListBaseWndEx(parent)
{
  // Comes first because the menu handed to the frame below, and the actions behind it, are made
  // there.
  CreateComponents();
  FEditWnd = BookWnd();
  FObjectType = Zkdataspace::ZkType::Book;
  FQuery->SetQueryId(BooksQuery);
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = ColBookId;
  // Hidden, not dropped: the frame still identifies its rows by this column.
  frame.FHiddenColumns.Include(ColBookId);
  for (std::int32_t column : {ColSales, ColOtherRevenues, ColTotalRevenues, ColTotalCosts, ColIncome})
    frame.FNoHeaderFilterColumns.Include(column);
  QPalette palette = frame.List->palette();
  palette.setColor(QPalette::Text, QColor(Qt::darkBlue));
  frame.List->setPalette(palette);
  frame.FLocalSort = true;
  frame.SetColumnClick(true);
  frame.FAutoAlign = true;
  frame.FillColumnDecimals(2, 7);
  // Seven shares that add up to 1: 0.275 + 0.1 + 5 * 0.125. A column added or removed needs them
  // worked out again.
  frame.SetColumnProportions({0.275, 0.1, 0.125, 0.125, 0.125, 0.125, 0.125});
  frame.SetPopupMenu(PopupMenu);
  // Wide enough for the money columns' captions at their shares.
  resize(1120, 450);
  InitForm();
}

TBooksListWnd::~TBooksListWnd() = default;

void TBooksListWnd::CreateComponents()
{
  setWindowTitle(VRT_LngStrW("BOOKSLISTWND", "BooksListWnd"));
  ANextYear = MakeComponent<QAction>(ActionList, "ANextYear");
  ANextYear->setText(VRT_LngStrW("BOOKSLISTWND", "ANextYear"));
  ANewBook = MakeComponent<QAction>(ActionList, "ANewBook");
  ANewBook->setText(VRT_LngStrW("BOOKSLISTWND", "ANewBook"));

  PopupMenu = MakeComponent<QMenu>(this, "PopupMenu");
  // Each menu entry is an action of its own that passes its trigger on and copies the text and
  // enabled state whenever the command changes. With the entry as the connection's context, the
  // copying stops when the entry is destroyed.
  const auto item = [this](const char* name, QAction* action) {
    QAction* made = PopupMenu->addAction(action->text());
    made->setObjectName(QLatin1String(name));
    connect(made, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::changed, made, [made, action] {
      made->setText(action->text());
      made->setEnabled(action->isEnabled());
    });
  };
  item("Otwrz1", AOpen);
  item("ANextYear1", ANextYear);
  PopupMenu->addSeparator();
  item("Zaznaczwszystko1", ASelectAll);
  item("Usu1", ADelete);

  // The list's own buttons go at the left of the bottom row, whose right end
  // holds the framework's Close; a new book is added by its own command.
  BMenu = MakeComponent<QPushButton>(this, "BMenu");
  BMenu->setText(VRT_LngStrW("BOOKSLISTWND", "BMenu"));
  BNew = MakeComponent<QPushButton>(this, "BNew");
  BNew->setText(ANewBook->text());
  QLayout* window = layout();
  // When the last item of the window's layout is no box layout the cast gives null, and the two
  // buttons are not placed in a row.
  if (auto* row = qobject_cast<QBoxLayout*>(window->itemAt(window->count() - 1)->layout())) {
    row->insertWidget(0, BNew);
    row->insertWidget(1, BMenu);
  }
  // In the tool bar the new-book command takes the place, and the picture,
  // of the list's own add command.
  ANewBook->setIcon(AAdd->icon());
  // The insertion comes before the removal, since AAdd marks the place only while it is still in
  // the tool bar.
  ToolBar->insertAction(AAdd, ANewBook);
  ToolBar->removeAction(AAdd);
  connect(BNew, &QPushButton::clicked, ANewBook, &QAction::trigger);
  connect(ANewBook, &QAction::changed, BNew, [this] {
    BNew->setText(ANewBook->text());
    BNew->setEnabled(ANewBook->isEnabled());
  });
  connect(BMenu, &QPushButton::clicked, this, &TBooksListWnd::BMenuClick);
  connect(ANewBook, &QAction::triggered, this, &TBooksListWnd::ANewBookExecute);
  connect(ANextYear, &QAction::triggered, this, &TBooksListWnd::ANextYearExecute);
}

void TBooksListWnd::OpenSelected()
{
  TObjectListBaseWndEx::OpenSelected();
  RefreshDependentLists();
}

void TBooksListWnd::DeleteSelected()
{
  std::vector<std::uint32_t> ids;
  // Records without an object id are passed over here and in ConfirmDelete, so both work on the
  // same books.
  for (int i = 0; i < SelectResultFrame->GetSelectedCount(); ++i)
    if (const std::uint32_t id = RecordObjectId(SelectResultFrame->GetSelectedRecord(i)); id != 0) ids.push_back(id);
  // Read while the books are there; asked about once they are gone.
  FLaterOpenings = LaterOpeningsOf(ids);
  TObjectListBaseWndEx::DeleteSelected();
  // The list is taken over and the member emptied before any further question, so that a later
  // ConfirmDelete does not name books of this run. The explicit clear is needed because a
  // moved-from vector has no specified content.
  std::vector<TLaterOpening> later = std::move(FLaterOpenings);
  FLaterOpenings.clear();
  // A source still in the store was not deleted, for instance because the user answered no, and
  // its later book needs no question. If two books were sent and one is gone, only the openings
  // taken from that one remain.
  std::erase_if(later, [](const TLaterOpening& opening) {
    return DataObjectExists(Zkdataspace::ZkType::Book, opening.SourceId);
  });
  if (!later.empty() && FollowDeletedClosingStock(later)) {
    SaveDataFile();
    RefreshList();
  }
}

bool TBooksListWnd::ConfirmDelete()
{
  // With no later book to name, or with confirmation switched off, the framework's own handling is
  // enough.
  if (FLaterOpenings.empty() || !FConfirmDelete) return TObjectListBaseWndEx::ConfirmDelete();
  // The question the list asks, with the later books named.
  TSelectResultFrame& frame = *SelectResultFrame;
  std::vector<TSelectRecord*> sent;
  for (int i = 0; i < frame.GetSelectedCount(); ++i)
    if (TSelectRecord* record = frame.GetSelectedRecord(i); RecordObjectId(record) != 0) sent.push_back(record);
  QStringList names;
  // A single book is named by its caption. For several, the list only carries their number: three
  // books give three empty names.
  if (sent.size() == 1) names << frame.RecordCaption(sent.front());
  else names.fill(QString(), static_cast<qsizetype>(sent.size()));
  return CautiousConfirmMsg(NamedDeleteQuestion("BASEOBJECTLISTWND", "DeletePrompt", names) + QStringLiteral("\n\n") +
                            LaterOpeningsDeleteText(FLaterOpenings));
}

TBasicDataObject* TBooksListWnd::CreateExternalObject()
{
  if (!FNewBook) return nullptr;
  const TBookPropertiesRun& run = BookPropertiesRun();
  // Without a properties dialog to run, or when it is not accepted, the book is dropped before
  // anything has been stored.
  if (!run || !run(*FNewBook)) {
    FNewBook.reset();
    return nullptr;
  }
  // Offered before Insert, so that an opening stock-taking the user accepts is stored together
  // with the book.
  OfferOpeningStockTaking(*FNewBook);
  FNewBook->Insert(nullptr, nullptr);
  // The caller gets a borrowed pointer; the window stays the owner, so FNewBook must not be
  // replaced while the add is running.
  return FNewBook.get();
}

void TBooksListWnd::UpdateActionStates()
{
  TObjectListBaseWndEx::UpdateActionStates();
  // The pointer is null until CreateComponents has made the action, so an earlier call passes over
  // it. Cloning needs exactly one source, hence the count of 1.
  if (ANextYear != nullptr) ANextYear->setEnabled(SelectResultFrame->GetSelectedCount() == 1);
}

void TBooksListWnd::RefreshDependentLists()
{
  // The entries are addresses of window variables, read at the time of the call; a null variable
  // means that window is not open.
  for (TObjectListBaseWnd** list : BookDependentLists())
    if (*list != nullptr) (*list)->Reload();
}

void TBooksListWnd::BCloseClick() { close(); }

void TBooksListWnd::BMenuClick() { PopupMenuAt(BMenu, PopupMenu); }

void TBooksListWnd::ANewBookExecute()
{
  FNewBook = std::make_unique<Zkdataspace::TBook>();
  // The year a fresh TBook comes with is the one asked for, and the ledger's years are passed
  // along so that a free one can be found.
  FNewBook->Year = FreeBookYear(Zkdataspace::LedgerYears(), static_cast<std::int32_t>(FNewBook->Year));
  if (const TCompanyFromSettings& fill = CompanyFromSettings(); fill && FNewBook->Company != nullptr)
    fill(*FNewBook->Company);
  AddNewBook();
}

void TBooksListWnd::ANextYearExecute()
{
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  Zkdataspace::TBook source;
  source.Id = static_cast<std::uint32_t>(SelectResultFrame->GetSelectedId(0));
  source.Load(0);  // read only: the source stays as it is
  const std::int32_t year = source.Year;
  // For a source of 2024 the prompt gets 2025, then 2024, then the tax forms. FNewBook is replaced
  // only after a yes, so a refusal leaves the previous one in place.
  if (!ConfirmMsg(LngTextWithArgs("BOOKSLISTMESSAGES", "NextYearPrompt",
                                  {QString::number(year + 1), QString::number(year), TaxFormsOf(source)})))
    return;
  FNewBook = std::make_unique<Zkdataspace::TBook>();
  FNewBook->InitFromTemplate(source);
  StartNextYear(*FNewBook, source);
  AddNewBook();
}

void TBooksListWnd::AddNewBook()
{
  FEditWnd = BookWnd();
  AddExternalObject();
  // Runs also when the properties dialog was cancelled; the lists are then just read again.
  RefreshDependentLists();
}

void ShowBooksList()
{
  GetXDI().ShowForm(FormClassOf<TBooksListWnd>(), &BooksListVar, 0);
}
