/*
 * Runs the grid of one ledger month: it shows the entries as rows, sums the money columns in a
 * panel, and lets the user add, edit, delete, move, import and date-sort entries. The month is
 * reached through the entry list given to SetObjectList, and the commands that add or reorder
 * entries wait until that month is open. Editors, pickers and bookings come from hooks, and a
 * command whose hook is not set is greyed. A new entry goes from a menu action, which sets the
 * kind, template or document fields, through AddNewBookItem, FillNewItem and the editor to
 * DoObjectAdded, SaveBook and the date-sort offer. FAddedCount tells the booking commands
 * afterwards whether an entry came in.
 */
#include "gui/ledger/BookItemsFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/DesignFont.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/framework/lists/SumCells.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/ledger/BookDataSave.h"
#include "gui/ledger/BookItemsBookings.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/StockTakingRowText.h"
#include "ledger/BasicDocument.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/BookItemsDateSort.h"
#include "ledger/BookMonth.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/InternalReceipt.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"

#include <QAction>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using Zkdataspace::TBookItem;

namespace {

constexpr const char* Section = "BOOKITEMSFRAME";

QString Text(const char* key)
{
  return VRT_LngStrW(Section, key);
}

// The cast goes through TBasicDataObject first, so Data must hold a pointer stored as that type. A
// null row, a row without data and an object of another class all give null, which is why the
// callers test the result.
TBookItem* RowItem(const TSmartListItem* item)
{
  return item != nullptr ? dynamic_cast<TBookItem*>(static_cast<TBasicDataObject*>(item->Data)) : nullptr;
}

// Marks a whole object for storing, or only the listed columns, and writes
// it back.
void StoreColumns(TBasicDataObject& object, std::initializer_list<int> columns)
{
  TSmartColsRange range;
  for (const int column : columns) range.Include(column);
  object.SetStoreColumns(range);
  object.Update(false, nullptr);
}

// Caption is a key of the frame's texts, not the text itself; null marks the check-mark column,
// which has no caption. The proportions of the table below add up to 2.09, not 1, so they are
// weights and not fractions of the grid.
struct TColumnDef {
  const char* Caption;
  Qt::Alignment Alignment;
  double Proportion;
};

// The place in this table is the column number: SetupColumns adds the columns in this order, while
// ObjectToRow fills them by the Col constants, so both must change together. The array is sized by
// ColumnCount; a row missing at the end would compile with a null Caption and become a second
// check-mark column.
const std::array<TColumnDef, TBookItemsFrame::ColumnCount>& ColumnDefs()
{
  static const std::array<TColumnDef, TBookItemsFrame::ColumnCount> defs{{
      {nullptr, Qt::AlignCenter, 0.05},
      {"Col1", Qt::AlignCenter, 0.05},
      {"Col2", Qt::AlignCenter, 0.11},
      {"Col3", Qt::AlignCenter, 0.11},
      {"Col4", Qt::AlignLeft | Qt::AlignVCenter, 0.13},
      {"Col5", Qt::AlignLeft | Qt::AlignVCenter, 0.16},
      {"Col6", Qt::AlignLeft | Qt::AlignVCenter, 0.16},
      {"Col7", Qt::AlignRight | Qt::AlignVCenter, 0.1},
      {"Col8", Qt::AlignRight | Qt::AlignVCenter, 0.1},
      {"Col9", Qt::AlignRight | Qt::AlignVCenter, 0.1},
      {"Col10", Qt::AlignRight | Qt::AlignVCenter, 0.1},
      {"Col11", Qt::AlignRight | Qt::AlignVCenter, 0.1},
      {"Col12", Qt::AlignRight | Qt::AlignVCenter, 0.1},
      {"Col13", Qt::AlignRight | Qt::AlignVCenter, 0.1},
      {"Col14", Qt::AlignRight | Qt::AlignVCenter, 0.1},
      {"Col15", Qt::AlignRight | Qt::AlignVCenter, 0.1},
      {"Col16", Qt::AlignRight | Qt::AlignVCenter, 0.1},
      {"Col16Description", Qt::AlignLeft | Qt::AlignVCenter, 0.16},
      {"Col17", Qt::AlignLeft | Qt::AlignVCenter, 0.16},
  }};
  return defs;
}

// The grid columns with a sum cell and the column kind each sums.
struct TSumColumn {
  int Column;
  // Counted from 1: the amounts arrays are read at Kind - 1, which leaves 0 free to mean that a
  // column has no sum.
  unsigned Kind;
};
// The free column is not in this list: it gets no sum cell, and ObjectToRow fills it apart from
// the others.
constexpr std::array<TSumColumn, 9> SumColumns{{
    {TBookItemsFrame::ColSales, Zkdataspace::ColumnKind::Sales},
    {TBookItemsFrame::ColOtherRevenues, Zkdataspace::ColumnKind::OtherRevenues},
    {TBookItemsFrame::ColTotalRevenues, Zkdataspace::ColumnKind::TotalRevenues},
    {TBookItemsFrame::ColGoodsPurchase, Zkdataspace::ColumnKind::GoodsPurchase},
    {TBookItemsFrame::ColSideCosts, Zkdataspace::ColumnKind::PurchaseSideCosts},
    {TBookItemsFrame::ColWages, Zkdataspace::ColumnKind::Wages},
    {TBookItemsFrame::ColOtherExpenses, Zkdataspace::ColumnKind::OtherExpenses},
    {TBookItemsFrame::ColTotalExpenses, Zkdataspace::ColumnKind::TotalExpenses},
    {TBookItemsFrame::ColResearchCosts, Zkdataspace::ColumnKind::ResearchCosts},
}};

// Gives 0 for a column without a sum; a caller must test for it before it indexes with kind - 1.
unsigned SumKindOf(int column)
{
  for (const TSumColumn& sum : SumColumns)
    if (sum.Column == column) return sum.Kind;
  return 0;
}

}  // namespace

TBookItemsFrame::TBookItemsFrame(QWidget* parent)
  : TObjectsCheckFrame(parent)
{
  setObjectName(QStringLiteral("BookItemsFrame"));
  // Ticked entries go only when the user says so.
  FConfirmDeleteChecked = true;
  // An entry is named by its document, not by its position in the month.
  FNameColumn = ColDocument;
  // The components must exist before SetTexts captions them, and the signals are connected before
  // SetupColumns builds the columns, so the handlers may already run while the grid is half built.
  CreateComponents();
  SetTexts();
  FListView->OnScrolled = [this](TSmartListView*) { ListScrolled(); };
  FListView->OnItemClick = [this](TSmartListView*, TSmartListItem* item) { ItemClicked(item); };
  FListView->OnItemDblClick = [this](TSmartListView*, TSmartListItem* item) { ItemDblClicked(item); };
  // The filter sees the grid's key presses before the grid does, which lets GridKey replace its
  // handling of the arrows, Space and Enter.
  FListView->installEventFilter(this);
  FListView->OnStartItemHover = [this](TSmartListView*, TSmartListItem* item) { ItemHoverStart(item); };
  FListView->OnEndItemHover = [this](TSmartListView*, TSmartListItem* item) { ItemHoverEnd(item); };
  FListView->SetItemCursor(Qt::PointingHandCursor);
  FListView->OnDrawCell = [this](TSmartListView*, TSmartListItem* item, int column, const QString&, const QRect& rect,
                                 bool& defaultDraw) { DrawCell(item, column, rect, defaultDraw); };
  // A stock-taking's text runs across columns 7-15 with no grid line through it.
  FListView->OnJoinsNextCell = [](TSmartListView*, const TSmartListItem* item, int column) {
    const TBookItem* entry = RowItem(item);
    // ColFree itself is left out: it is the last cell of the span, so it keeps the line on its
    // right side.
    return column >= ColSales && column < ColFree && entry != nullptr && entry->StockTaking;
  };
  connect(FListView->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TBookItemsFrame::ListScrolled);
  // The cells and captions follow every change of a column's width.
  connect(FListView->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
    WrapCaptions();
    ArrangeSumCells();
  });
  SetupColumns();
  UpdateButtons();
}

TBookItemsFrame::~TBookItemsFrame()
{
  // The grid outlives this frame's members and moves its scroll bar and
  // columns as it goes: none of that may reach the sum cells any more.
  FListView->horizontalScrollBar()->disconnect(this);
  FListView->horizontalHeader()->disconnect(this);
}

void TBookItemsFrame::CreateComponents()
{
  // These two inherited buttons are replaced by the new-entry menu. Being hidden, they also stay
  // out of the row menu, since FillRowMenu skips hidden buttons.
  SBPick->hide();
  BAdd->hide();
  BNewItem = MakeComponent<QPushButton>(this, "BNewItem");
  BNewItem->setAutoDefault(false);
  BNewItem->setFixedHeight(26);
  BSort = MakeComponent<QToolButton>(this, "BSort");
  BSort->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  BSort->setFixedSize(26, 26);
  BSort->setAutoRaise(true);
  BRyImport = MakeComponent<QPushButton>(this, "BRyImport");
  BRyImport->setAutoDefault(false);
  BRyImport->setFixedHeight(26);
  QHBoxLayout* row = ButtonRow();
  row->insertWidget(0, BNewItem);
  row->insertWidget(1, BSort);
  row->addWidget(BRyImport);

  // The height set below is a whole-number division: 144 dpi gives 22 * 144 / 96 = 33 pixels, 120
  // dpi gives 27, the half being dropped. ArrangeSumCells hands this height to the cells.
  SumPanel = MakeComponent<QFrame>(this, "SumPanel");
  // The design's 22 pixels at 96 dpi: the sums' font grows with the
  // screen's dpi, and so does their row.
  SumPanel->setFixedHeight(22 * SumPanel->logicalDpiY() / 96);
  SumPanel->setFrameShape(QFrame::NoFrame);
  QFont font = DesignPixelFont(QStringLiteral("Arial"), 11);
  font.setBold(true);
  SumPanel->setFont(font);
  // The panel takes the second place of the frame's vertical layout; with a layout of another kind
  // it is not inserted at all.
  if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout())) layout->insertWidget(1, SumPanel);

  // The names given to the actions are also the keys of their captions, as SetTexts looks each one
  // up by its object name. Renaming an action here means renaming its text as well.
  auto* actions = MakeComponent<QObject>(this, "ActionList");
  auto makeAction = [actions](const char* name) { return MakeComponent<QAction>(actions, name); };
  AAddSales = makeAction("AAddSales");
  AAddPurchase = makeAction("AAddPurchase");
  AAddFromTemplate = makeAction("AAddFromTemplate");
  ABookDepreciation = makeAction("ABookDepreciation");
  ABookPayroll = makeAction("ABookPayroll");
  ANewInternalReceipt = makeAction("ANewInternalReceipt");
  ABookInternalReceipt = makeAction("ABookInternalReceipt");
  ANewCostUpdateReceipt = makeAction("ANewCostUpdateReceipt");
  ABookCostUpdateReceipt = makeAction("ABookCostUpdateReceipt");
  NewItemMenu = MakeComponent<QMenu>(this, "NewItemMenu");
  NewItemMenu->addActions({AAddSales, AAddPurchase, AAddFromTemplate});
  NewItemMenu->addSeparator();
  NewItemMenu->addActions({ABookDepreciation, ABookPayroll});
  NewItemMenu->addSeparator();
  popInternalReceipt = MakeComponent<QMenu>(NewItemMenu, "popInternalReceipt");
  popInternalReceipt->addActions({ANewInternalReceipt, ABookInternalReceipt});
  popInternalReceipt->addSeparator();
  popInternalReceipt->addActions({ANewCostUpdateReceipt, ABookCostUpdateReceipt});
  NewItemMenu->addMenu(popInternalReceipt);

  RowMenu = MakeComponent<QMenu>(this, "RowMenu");
  // The grid emits customContextMenuRequested under this policy alone; without it ShowRowMenu
  // would not be called.
  FListView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FListView, &QWidget::customContextMenuRequested, this, &TBookItemsFrame::ShowRowMenu);
  connect(BNewItem, &QPushButton::clicked, this, &TBookItemsFrame::BNewItemClick);
  connect(BSort, &QToolButton::clicked, this, &TBookItemsFrame::BSortClick);
  connect(BRyImport, &QPushButton::clicked, this, &TBookItemsFrame::BRyImportClick);
  connect(AAddSales, &QAction::triggered, this, &TBookItemsFrame::AAddSalesExecute);
  connect(AAddPurchase, &QAction::triggered, this, &TBookItemsFrame::AAddPurchaseExecute);
  connect(AAddFromTemplate, &QAction::triggered, this, &TBookItemsFrame::AAddFromTemplateExecute);
  connect(ABookDepreciation, &QAction::triggered, this, &TBookItemsFrame::ABookDepreciationExecute);
  connect(ABookPayroll, &QAction::triggered, this, &TBookItemsFrame::ABookPayrollExecute);
  connect(ANewInternalReceipt, &QAction::triggered, this, &TBookItemsFrame::ANewInternalReceiptExecute);
  connect(ABookInternalReceipt, &QAction::triggered, this, &TBookItemsFrame::ABookInternalReceiptExecute);
  connect(ANewCostUpdateReceipt, &QAction::triggered, this, &TBookItemsFrame::ANewCostUpdateReceiptExecute);
  connect(ABookCostUpdateReceipt, &QAction::triggered, this, &TBookItemsFrame::ABookCostUpdateReceiptExecute);
}

void TBookItemsFrame::SetTexts()
{
  BNewItem->setText(Text("BNewItem"));
  BSort->setToolTip(Text("BSort"));
  BUp->setToolTip(Text("BUp"));
  BDown->setToolTip(Text("BDown"));
  BDelete->setToolTip(Text("BDelete"));
  BRyImport->setText(Text("BRyImport"));
  popInternalReceipt->setTitle(Text("popInternalReceipt"));
  // The Latin-1 bytes are a temporary that lives to the end of the statement, long enough for the
  // lookup; keeping the pointer beyond it would leave it dangling.
  for (QAction* action : {AAddSales, AAddPurchase, AAddFromTemplate, ABookDepreciation, ABookPayroll,
                          ANewInternalReceipt, ABookInternalReceipt, ANewCostUpdateReceipt, ABookCostUpdateReceipt})
    action->setText(Text(action->objectName().toLatin1().constData()));
}

// ---- the list and its rows -------------------------------------------------------

void TBookItemsFrame::SetObjectList(TBasicObjectList* AList)
{
  // Null detaches the frame from its month. A list of another class is ignored and the month shown
  // stays. FItems is set before the base class takes the list, so an override reached from there
  // already finds the new month.
  if (AList == nullptr) {
    FItems = nullptr;
    TObjectsCheckFrame::SetObjectList(nullptr);
    return;
  }
  auto* items = dynamic_cast<Zkdataspace::TBookItemsList*>(AList);
  if (items == nullptr) return;
  FItems = items;
  TObjectsCheckFrame::SetObjectList(items);
}

Zkdataspace::TBookMonth* TBookItemsFrame::Month() const
{
  return FItems != nullptr ? FItems->GetBookMonth() : nullptr;
}

// Null while no list is set, and also when the month belongs to no book; SaveBook then stores
// nothing.
Zkdataspace::TBook* TBookItemsFrame::Book() const
{
  const Zkdataspace::TBookMonth* month = Month();
  return month != nullptr ? month->GetBook() : nullptr;
}

// Having no month counts as not open, so the commands guarded by this test may use FItems and the
// month afterwards.
bool TBookItemsFrame::IsOpen() const
{
  const Zkdataspace::TBookMonth* month = Month();
  return month != nullptr && static_cast<std::uint32_t>(month->Status) == Zkdataspace::MonthStatus::Open;
}

void TBookItemsFrame::SetupColumns()
{
  TSmartListColumns* columns = FListView->Columns();
  // Only a rebuild gets here. The headers are off while the old columns go and then return to the
  // state they had before.
  if (columns->Count() > 0) {
    const bool headers = FListView->ShowColumnHeaders();
    FListView->SetShowColumnHeaders(false);
    columns->Clear();
    FListView->SetShowColumnHeaders(headers);
  }
  FListView->BeginUpdate();
  std::vector<double> proportions;
  FCaptions.clear();
  for (const TColumnDef& def : ColumnDefs()) {
    TSmartListColumn* column = columns->Add();
    FCaptions.push_back(def.Caption != nullptr ? Text(def.Caption) : QString());
    column->SetAlignment(def.Alignment);
    // Only the check mark takes input: it picks the entries the buttons act on.
    column->Editable = def.Caption == nullptr;
    // The null caption picks the column twice: it is the one the user can edit and the one drawn
    // as a check mark.
    if (def.Caption == nullptr) column->SetDataType(dtCheck);
    proportions.push_back(def.Proportion);
  }
  // Clearing the columns does not clear the row actions, so the action is added the first time
  // only; otherwise each rebuild would put another one on the rows.
  if (FListView->UserActions()->Count() == 0) {
    TSmartListUserAction* action = FListView->UserActions()->Add();
    action->ImageIndex = 3;
    action->OnTrigger = [this](TSmartListView*, TSmartListItem* item, TSmartListUserAction*) {
      RowActionTrigger(item);
    };
  }
  // The grid's own move and delete commands stay off. Moving and deleting go through the frame's
  // methods, which also save the book.
  FListView->AllowUp = false;
  FListView->AllowDown = false;
  FListView->AllowDelete = false;
  FListView->EndUpdate();
  // The widths come before the captions, which are wrapped to them, and the sum cells come last
  // because each keeps a pointer to a column just created.
  SetColumnProportions(proportions);
  WrapCaptions();
  CreateSumCells();
}

// Breaks each caption into lines at its spaces and makes the header tall enough for the longest.
// Runs on every column resize, so it writes a caption or a height back only when it differs.
void TBookItemsFrame::WrapCaptions()
{
  TSmartListColumns* columns = FListView->Columns();
  QHeaderView* header = FListView->horizontalHeader();
  const QFontMetrics metrics(header->font());
  int lineCount = 1;
  // Both limits are needed: SetupColumns adds a column before it records its caption, and a resize
  // signal in between finds one caption fewer than there are columns.
  for (int i = 0; i < columns->Count() && i < static_cast<int>(FCaptions.size()); ++i) {
    const QString& caption = FCaptions[static_cast<std::size_t>(i)];
    if (caption.isEmpty()) continue;
    // Words go on one line as long as they fit the column.
    const int room = FListView->columnWidth(i) - 10;
    QStringList lines;
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      // In a column 80 pixels wide the room is 70: words of 40 and 30 with a space of 3 make 73,
      // so the second starts a new line. A single word wider than the room still gets its own line
      // and is not split.
      if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= room)
        lines.last() += QLatin1Char(' ') + word;
      else
        lines << word;
    }
    lineCount = std::max(lineCount, static_cast<int>(lines.size()));
    const QString wrapped = lines.join(QLatin1Char('\n'));
    TSmartListColumn* column = columns->Columns(i);
    if (column->Caption() != wrapped) column->SetCaption(wrapped);
  }
  // The header is as tall as its longest caption.
  const int height = lineCount * metrics.lineSpacing() + 8;
  // Two lines at a line spacing of 14 give 2 * 14 + 8 = 36 pixels. The grid's size does not change
  // with the header, so Qt sends no resize event by itself; the one sent below, with equal old and
  // new sizes, makes the grid lay itself out again.
  if (header->height() != height) {
    header->setFixedHeight(height);
    // The rows start under the header.
    QResizeEvent resize(FListView->size(), FListView->size());
    QCoreApplication::sendEvent(FListView, &resize);
  }
}

void TBookItemsFrame::ObjectToRow(TSmartListItem* AItem)
{
  const TBookItem* entry = RowItem(AItem);
  if (entry == nullptr) return;
  const std::int32_t pos = entry->ItemPos;
  // Position 0 means that the entry has no number in the book, shown as a dash.
  // RefreshItemPositions writes the same form; change both together.
  AItem->SetValues(ColPos, pos == 0 ? QStringLiteral("-") : QString::number(pos));
  AItem->SetValues(ColDate, DateToScreenStr(entry->EventDate));
  AItem->SetValues(ColDocument, static_cast<QString>(entry->DocumentSeqNo));
  AItem->SetValues(ColCustomerName, entry->Customer != nullptr ? static_cast<QString>(entry->Customer->Name) : QString());
  AItem->SetValues(ColCustomerAddress,
                   entry->Customer != nullptr ? static_cast<QString>(entry->Customer->Address) : QString());
  AItem->SetValues(ColDescription, static_cast<QString>(entry->EventDescription));
  // A stock-taking counts in no column: its cells stay empty but column 7's,
  // which holds its text, drawn across columns 7-15 (DrawCell).
  const Zkdataspace::TBookRowAmounts amounts = entry->GetRowAmounts();
  for (const TSumColumn& sum : SumColumns)
    AItem->SetValues(sum.Column, amounts.StockTaking ? QString() : MoneyText(amounts.Columns[sum.Kind - 1]));
  // Must follow the loop above, which has just emptied column 7 of a stock-taking. DrawCell later
  // reads the text back from this cell.
  if (amounts.StockTaking) AItem->SetValues(ColSales, StockTakingRowText(*entry));
  // Unlike the summed columns, which show a zero amount, the free column stays blank at zero.
  AItem->SetValues(ColFree, amounts.FreeColumn.IsZero() ? QString() : MoneyText(amounts.FreeColumn));
  AItem->SetValues(ColResearchDescription, static_cast<QString>(entry->ResearchDescription));
  AItem->SetValues(ColRemarks, static_cast<QString>(entry->Remarks));
}

// Takes over the painting of a stock-taking's cells in columns 7-15; all other cells keep the
// grid's own drawing.
void TBookItemsFrame::DrawCell(TSmartListItem* AItem, int AColumn, const QRect& ARect, bool& ADefaultDraw)
{
  ADefaultDraw = true;
  if (AColumn < ColSales || AColumn > ColFree) return;
  const TBookItem* entry = RowItem(AItem);
  QPainter* painter = AItem->Canvas();
  if (entry == nullptr || !entry->StockTaking || painter == nullptr) return;
  ADefaultDraw = false;
  // The span of columns 7-15 in this cell's coordinates: each cell of the
  // span draws its own part of the one text, which starts at column 7.
  const TSmartListColumns* columns = FListView->Columns();
  int left = ARect.left();
  // With columns of 100 pixels and column 9 drawn at 200, left becomes 200 - 100 - 100 = 0 and
  // right 200 + 7 * 100 = 900. Each cell of the row arrives at the same span this way, so the text
  // is cut at the same place and the pieces meet.
  for (int column = ColSales; column < AColumn; ++column) left -= columns->Columns(column)->Width();
  int right = ARect.left();
  for (int column = AColumn; column <= ColFree; ++column) right += columns->Columns(column)->Width();
  const int margin = painter->fontMetrics().horizontalAdvance(u'i');
  const QRect span(left + margin, ARect.top(), right - left - 2 * margin, ARect.height());
  // The text is read from column 7 whichever column is being drawn, since the other cells of the
  // row are empty.
  const QString text = painter->fontMetrics().elidedText(AItem->Values(ColSales).AsString(), Qt::ElideRight, span.width());
  const TSmartListCell* cell = AItem->Cells(AColumn);
  // Save and restore keep the clip and the pen from reaching the next cell. The clip is what stops
  // each cell from painting the whole text over its neighbours.
  painter->save();
  painter->setClipRect(ARect);
  const bool selected = cell != nullptr && cell->IsSelected();
  painter->setPen(FListView->palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(span, Qt::AlignLeft | Qt::AlignVCenter, text);
  painter->restore();
}

// Nothing is copied back from a row: the check mark is the only cell that takes input, and the
// entry's own values change in the editor.
bool TBookItemsFrame::RowToObject(TSmartListItem*, bool)
{
  return true;
}

// Rows without an entry are left out. SortByDate uses the places in this vector as row numbers,
// which holds as long as every row carries an entry.
std::vector<TBookItem*> TBookItemsFrame::RowItems() const
{
  std::vector<TBookItem*> entries;
  TSmartListItems* items = FListView->Items();
  entries.reserve(static_cast<std::size_t>(items->Count()));
  for (int i = 0; i < items->Count(); ++i)
    if (TBookItem* entry = RowItem(items->Items(i))) entries.push_back(entry);
  return entries;
}

void TBookItemsFrame::RefreshRows()
{
  TObjectsCheckFrame::RefreshRows();
  UpdateSums();
  ArrangeSumCells();
}

// Rewrites the position column alone, for a renumbering that leaves the other cells as they are.
void TBookItemsFrame::RefreshItemPositions()
{
  TUpdating updating(*this);
  TSmartListItems* items = FListView->Items();
  for (int i = 0; i < items->Count(); ++i) {
    TSmartListItem* item = items->Items(i);
    if (const TBookItem* entry = RowItem(item)) {
      const std::int32_t pos = entry->ItemPos;
      item->SetValues(ColPos, pos == 0 ? QStringLiteral("-") : QString::number(pos));
    }
  }
}

// Positions run through the whole book, so a change in one month can shift the numbers of others.
// A list without a book is renumbered by itself.
void TBookItemsFrame::RenumberBook()
{
  Zkdataspace::TBook* book = Book();
  if (book != nullptr && book->Months != nullptr)
    book->Months->RenumberAllPositions();
  else if (FItems != nullptr)
    FItems->RenumberPositions();
  RefreshItemPositions();
}

void TBookItemsFrame::DoObjectAdded(TBasicDataObject* AObject)
{
  // RunBooking and BookReceipt compare this counter before and after their work to learn whether
  // an entry was added, so every added object must pass here.
  ++FAddedCount;
  TObjectsCheckFrame::DoObjectAdded(AObject);
  RenumberBook();
  UpdateSums();
  // Id 0 means that the object is not in the store yet; an object stored earlier is not marked as
  // inserted.
  if (AObject != nullptr) AObject->Inserted = AObject->Id == 0;
}

void TBookItemsFrame::DoObjectsChanged()
{
  TObjectsCheckFrame::DoObjectsChanged();
  RenumberBook();
  UpdateSums();
}

bool TBookItemsFrame::DeleteChecked()
{
  // False means that the base class deleted nothing, for instance when the user refused; then
  // nothing is saved either.
  if (!TObjectsCheckFrame::DeleteChecked()) return false;
  SaveDeletion();
  return true;
}

bool TBookItemsFrame::DeleteSelected()
{
  if (!TObjectsCheckFrame::DeleteSelected()) return false;
  SaveDeletion();
  return true;
}

void TBookItemsFrame::SaveDeletion()
{
  // The store takes a deleted depreciation entry's marks out of the plans;
  // which charges it booked is asked when several choices may be, and marks
  // another entry of the month keeps are told, from the store's decisions.
  TDepreciationDeletion depreciation;
  // The deleted entries must be noted while they are still in the list, as saving the book removes
  // them. The same record is then passed on to the step after the save.
  NoteDepreciationEntriesDeleted(*this, depreciation);
  SaveBook();
  FollowDepreciationEntriesDeleted(*this, depreciation);
}

bool TBookItemsFrame::MoveRowUp(TSmartListItem* AItem)
{
  if (!TObjectsCheckFrame::MoveRowUp(AItem)) return false;
  SaveBook();
  return true;
}

bool TBookItemsFrame::MoveRowDown(TSmartListItem* AItem)
{
  if (!TObjectsCheckFrame::MoveRowDown(AItem)) return false;
  SaveBook();
  return true;
}

void TBookItemsFrame::UpdateButtons()
{
  // Rows may have gone: the current row stays within the list.
  FCurrentRow = std::min(FCurrentRow, FListView->Items()->Count() - 1);
  // The base class goes first: it sets the move and delete buttons by the rows, and the block at
  // the end then greys them in a month that is not open.
  TObjectsCheckFrame::UpdateButtons();
  const bool open = IsOpen();
  const TBookItemsFrameHooks& hooks = BookItemsFrameHooks();
  // Every new entry goes through the editor.
  const bool adding = open && static_cast<bool>(hooks.EditItem);
  AAddSales->setEnabled(adding);
  AAddPurchase->setEnabled(adding);
  AAddFromTemplate->setEnabled(adding && static_cast<bool>(hooks.PickTemplate));
  ABookDepreciation->setEnabled(open && static_cast<bool>(hooks.BookDepreciation));
  ABookPayroll->setEnabled(open && static_cast<bool>(hooks.BookPayroll));
  // The submenu opens in any open month, even when all its commands are grey for want of hooks.
  popInternalReceipt->setEnabled(open);
  ANewInternalReceipt->setEnabled(adding && static_cast<bool>(hooks.NewInternalReceipt));
  ABookInternalReceipt->setEnabled(adding && static_cast<bool>(hooks.PickInternalReceipt));
  ANewCostUpdateReceipt->setEnabled(adding && static_cast<bool>(hooks.NewCostUpdateReceipt));
  ABookCostUpdateReceipt->setEnabled(adding && static_cast<bool>(hooks.PickCostUpdateReceipt));
  BRyImport->setEnabled(open && static_cast<bool>(hooks.ImportItems));
  // Greyed for the month's status, the button says why.
  BRyImport->setToolTip(open ? QString() : NotOpenNotice());
  BSort->setEnabled(open && GetItemCount() > 1);
  if (!open) {
    BUp->setEnabled(false);
    BDown->setEnabled(false);
    BDelete->setEnabled(false);
  }
}

// ---- sums -----------------------------------------------------------------------

void TBookItemsFrame::CreateSumCells()
{
  // The old cells point at columns that SetupColumns has cleared, so they are dropped and made
  // anew for the present ones.
  for (TSumCell& cell : FSumCells) delete cell.Panel;
  FSumCells.clear();
  TSmartListColumns* columns = FListView->Columns();
  for (const TSumColumn& sum : SumColumns) {
    if (sum.Column >= columns->Count()) continue;
    auto* panel = new QLabel(SumPanel);
    panel->setObjectName(QStringLiteral("SumCell%1").arg(sum.Column));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    panel->setPalette(palette);
    // The cell remembers the column object, not its number; SumText and UpdateSums ask the column
    // for its present index.
    FSumCells.push_back({panel, columns->Columns(sum.Column)});
  }
}

// Gives the text as shown, with the trailing space UpdateSums appends, and an empty string for a
// column that has no sum cell.
QString TBookItemsFrame::SumText(int AColumn) const
{
  for (const TSumCell& cell : FSumCells) {
    if (cell.Column != nullptr && cell.Column->GetIndex() == AColumn) return cell.Panel->text();
  }
  return {};
}

void TBookItemsFrame::UpdateSums()
{
  TWaitCursor wait;
  // Without a list the cells show default column values, so no sums of the previous month stay on
  // the panel.
  const Zkdataspace::TColumnValues sums = FItems != nullptr ? FItems->SumColumns() : Zkdataspace::TColumnValues{};
  for (TSumCell& cell : FSumCells) {
    const unsigned kind = SumKindOf(cell.Column->GetIndex());
    if (kind == 0) continue;
    cell.Panel->setText(MoneyText(sums[kind - 1]) + QLatin1Char(' '));
  }
  ArrangeSumCells();
}

void TBookItemsFrame::ArrangeSumCells()
{
  // Starting from minus the scroll position keeps the cells under their columns. With a frame of
  // 1, a scroll of 120 and no row header, x starts at -119; after two columns of 50 it is -19, and
  // a third column 110 wide covers -19 to 91.
  int x = SumPanel->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - FListView->horizontalScrollBar()->value();
  if (FListView->verticalHeader()->isVisible()) x += FListView->verticalHeader()->width();
  TSmartListColumns* columns = FListView->Columns();
  for (int i = 0; i < columns->Count(); ++i) {
    TSmartListColumn* column = columns->Columns(i);
    int width = FListView->columnWidth(i);
    for (TSumCell& cell : FSumCells) {
      if (cell.Column != column) continue;
      // The width returned by PlaceSumCell replaces the column's own for the step to the next
      // column. Columns without a cell still move x on, or the cells after them would slide left.
      width = PlaceSumCell(*FListView->horizontalHeader(), i, *cell.Panel, x, SumPanel->height());
      cell.Panel->setVisible(true);
    }
    x += width;
  }
}

void TBookItemsFrame::ListScrolled()
{
  ArrangeSumCells();
}

void TBookItemsFrame::Resize()
{
  TObjectsCheckFrame::Resize();
  WrapCaptions();
  ArrangeSumCells();
}

// ---- rows under the mouse -------------------------------------------------------------

void TBookItemsFrame::RowActionTrigger(TSmartListItem* AItem)
{
  EditItem(AItem);
}

void TBookItemsFrame::ItemClicked(TSmartListItem* AItem)
{
  if (AItem == nullptr) return;
  // Shift ticks the rows from the current one to the one clicked, Ctrl
  // ticks or unticks the row clicked (a click on its check box did already).
  const Qt::KeyboardModifiers keys = FListView->ClickModifiers();
  const int row = AItem->Index();
  if (keys.testFlag(Qt::ShiftModifier) && FCurrentRow >= 0) {
    TSmartListItems* rows = FListView->Items();
    // From current row 5 a Shift click on row 2 ticks rows 2 to 5, as min and max make the
    // direction irrelevant. Shift does not untick anything, and disabled rows are passed over.
    for (int i = std::min(FCurrentRow, row); i <= std::max(FCurrentRow, row) && i < rows->Count(); ++i)
      if (rows->Items(i)->Enabled()) rows->Items(i)->SetChecked(true);
    UpdateButtons();
  } else if (keys.testFlag(Qt::ControlModifier) && FListView->ClickColumn() != ColCheck && AItem->Enabled()) {
    AItem->SetChecked(!AItem->Checked());
    UpdateButtons();
  }
  // Comes after the ticking because the Shift range starts at the old current row. The row clicked
  // is the start of the next range, and it is coloured here by its new tick.
  SetCurrentRow(row);
  // The keys stay with the grid, also after a click on a check box.
  FListView->setFocus(Qt::MouseFocusReason);
}

// Rebuilt each time the menu is shown, so its commands copy the buttons' present captions and
// enabled states.
void TBookItemsFrame::FillRowMenu()
{
  RowMenu->clear();
  // Clearing the menu removes its actions, but the submenus made by addMenu remain its children
  // and would pile up with every right click.
  for (QMenu* sub : RowMenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) delete sub;
  for (int i = 0; i < ButtonRow()->count(); ++i) {
    auto* button = qobject_cast<QAbstractButton*>(ButtonRow()->itemAt(i)->widget());
    // Spacers and other items that are not buttons give null here and are skipped like the hidden
    // buttons.
    if (button == nullptr || button->isHidden()) continue;
    const QString caption = button->text().isEmpty() ? button->toolTip() : button->text();
    // In an open month the button becomes a submenu sharing the actions of the new-entry menu.
    // Otherwise it stays a plain command, whose click lets BNewItemClick tell why the month takes
    // no entries.
    if (button == BNewItem && IsOpen()) {
      QMenu* adding = RowMenu->addMenu(caption);
      adding->addActions(NewItemMenu->actions());
      adding->setEnabled(button->isEnabled());
      continue;
    }
    QAction* item = RowMenu->addAction(button->icon(), caption);
    item->setEnabled(button->isEnabled());
    // The command clicks the button itself, so both run the same handler.
    connect(item, &QAction::triggered, button, &QAbstractButton::click);
  }
}

void TBookItemsFrame::ShowRowMenu(const QPoint& pos)
{
  // A right click below the last row gives -1; the current row then stays and the menu still
  // opens.
  const int row = FListView->rowAt(pos.y());
  if (row >= 0) SetCurrentRow(row);
  FillRowMenu();
  RowMenu->popup(FListView->viewport()->mapToGlobal(pos));
}

void TBookItemsFrame::ItemDblClicked(TSmartListItem* AItem)
{
  if (AItem == nullptr) return;
  SetCurrentRow(AItem->Index());
  EditItem(AItem);
}

// Any number may be passed: it is clamped to the rows, and an empty list gives -1. GridKey depends
// on this when it steps past either end.
void TBookItemsFrame::SetCurrentRow(int ARow)
{
  TSmartListItems* rows = FListView->Items();
  const int row = rows->Count() == 0 ? -1 : std::clamp(ARow, 0, rows->Count() - 1);
  const int old = FCurrentRow;
  // Set before the colours are worked out, since GetRowColor compares with it; otherwise the old
  // row would keep the highlight. The old row may lie beyond the end when rows have gone, so it is
  // checked first.
  FCurrentRow = row;
  if (old >= 0 && old < rows->Count()) GetRowColor(rows->Items(old), old);
  if (row < 0) return;
  GetRowColor(rows->Items(row), row);
  rows->Items(row)->ScrollIntoView();
}

void TBookItemsFrame::GetRowColor(TSmartListItem* AItem, int AIndex)
{
  TObjectsCheckFrame::GetRowColor(AItem, AIndex);
  if (AItem == nullptr) return;
  // A negative index asks the row for its own place, which is how ItemHoverEnd calls this.
  const int index = AIndex < 0 ? AItem->Index() : AIndex;
  if (index != FCurrentRow) return;
  // A ticked current row gets a darker shade of the tick colour, so it can be told both from other
  // ticked rows and from an unticked current one.
  AItem->SetColor(AItem->Checked() ? DarkenColor(FCheckedColor, 12) : CurrentRowColor());
}

// Returns true for a key it has used up, which keeps the grid from acting on it as well. An empty
// list uses no key.
bool TBookItemsFrame::GridKey(int key)
{
  TSmartListItems* rows = FListView->Items();
  if (rows->Count() == 0) return false;
  const int current = std::max(FCurrentRow, 0);
  const int page = std::max(FListView->GetItemsPerPage(), 1);
  switch (key) {
  case Qt::Key_Up: SetCurrentRow(current - 1); return true;
  // With no current row, current is already 0, so adding 1 would skip the first row; the test
  // makes Down begin at row 0.
  case Qt::Key_Down: SetCurrentRow(FCurrentRow < 0 ? 0 : current + 1); return true;
  // From row 12 with 20 rows to a page this asks for -8, which SetCurrentRow turns into 0.
  case Qt::Key_PageUp: SetCurrentRow(current - page); return true;
  case Qt::Key_PageDown: SetCurrentRow(current + page); return true;
  case Qt::Key_Home: SetCurrentRow(0); return true;
  case Qt::Key_End: SetCurrentRow(rows->Count() - 1); return true;
  case Qt::Key_Space: {
    // With no current row yet this makes row 0 current, so that the next line indexes an existing
    // row.
    SetCurrentRow(current);
    TSmartListItem* row = rows->Items(FCurrentRow);
    if (!row->Enabled()) return true;
    row->SetChecked(!row->Checked());
    UpdateButtons();
    return true;
  }
  case Qt::Key_Return:
  case Qt::Key_Enter:
    SetCurrentRow(current);
    EditItem(rows->Items(FCurrentRow));
    return true;
  default: return false;
  }
}

bool TBookItemsFrame::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == FListView && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is removed so that Enter and the arrows of the numeric keypad work like the
    // main ones. With Shift, Ctrl or Alt held the key goes on to the base class and the grid.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && GridKey(key->key())) return true;
  }
  // Gives the keys a row to start from when the grid gets the focus. The event is not used up, and
  // an empty list still has no current row.
  if (watched == FListView && event->type() == QEvent::FocusIn && FCurrentRow < 0) SetCurrentRow(0);
  return TObjectsCheckFrame::eventFilter(watched, event);
}

void TBookItemsFrame::ItemHoverStart(TSmartListItem* AItem)
{
  if (AItem != nullptr) AItem->SetColor(HoverColor());
}

void TBookItemsFrame::ItemHoverEnd(TSmartListItem* AItem)
{
  // The colour is worked out again instead of being remembered, so a tick or a change of current
  // row made during the hover is kept.
  GetRowColor(AItem, -1);
}

// ---- editing ---------------------------------------------------------------------

void TBookItemsFrame::EditItem(TSmartListItem* AItem)
{
  // Opens the entry in the editor hook; when that returns false, nothing here is refreshed or
  // saved.
  TBookItem* entry = RowItem(AItem);
  const auto& edit = BookItemsFrameHooks().EditItem;
  if (entry == nullptr || !edit) return;
  // Taken before the editor runs: an entry that starts or stops counting as a ledger entry shifts
  // the numbers of the entries after it, so only then is the book renumbered.
  const bool wasLedgerEntry = entry->IsLedgerEntry();
  if (!edit(*entry, GetParentForm())) return;
  if (entry->IsLedgerEntry() != wasLedgerEntry) RenumberBook();
  {
    TUpdating updating(*this);
    ObjectToRow(AItem);
    UpdateButtons();
    UpdateSums();
  }
  // Saved before the sort is offered, so the edit is kept even when the user declines the sort.
  SaveBook();
  OfferDateSort({entry});
}

// Moves a date outside the frame's month into it; a date already in the month stays as it is.
void TBookItemsFrame::SetItemDatesToMonth(TBookItem* AItem)
{
  const Zkdataspace::TBookMonth* month = Month();
  const Zkdataspace::TBook* book = Book();
  if (AItem == nullptr || month == nullptr || book == nullptr) return;
  const int year = book->Year;
  const int monthNo = month->MonthNo;
  const TDateTime date = AItem->EventDate;
  if (YearOf(date) == year && MonthOf(date) == monthNo) return;
  TDateTime moved = EncodeDate(year, monthNo, 1);
  // A month already begun takes its last day, a month still ahead its first. In April 2019 an
  // entry for March 2019 starts as 1 March, which is past, and becomes 31 March; one for June 2019
  // stays at 1 June.
  if (moved < Now()) moved = EncodeDate(year, monthNo, DaysInAMonth(year, monthNo));
  AItem->EventDate = moved;
  // All four VAT dates follow the entry's date, overwriting what a template or the defaults put
  // there.
  if (Zkdataspace::TVatRecord* vat = AItem->VatRecord) {
    vat->VatDate = moved;
    vat->InvoiceDate = moved;
    vat->SaleDate = moved;
    vat->ReceptionDate = moved;
  }
}

bool TBookItemsFrame::FillNewItem(TBookItem& item)
{
  const TMySettings& settings = *Settings();
  // A template wins over the kind, so each command that does not use one must set FTemplateId back
  // to 0 first; a leftover id would turn a plain sale into the last template.
  if (FTemplateId != 0) {
    Zkdataspace::TBookItemTemplate source;
    source.Id = FTemplateId;
    source.Load(0);
    item.AssignFromTemplate(source);
    SetItemDatesToMonth(&item);
    return true;
  }
  switch (FNewItemKind) {
    case nkSale:
      item.Account = settings.BookItemSalesAccount();
      if (item.VatRecord != nullptr) item.VatRecord->Qualification = settings.BookItemSalesVatQualification();
      SetItemDatesToMonth(&item);
      return true;
    case nkPurchase:
      item.Account = settings.BookItemPurchaseAccount();
      if (item.VatRecord != nullptr) {
        item.VatRecord->Qualification = settings.BookItemPurchaseVatQualification();
        item.VatRecord->SalesType = settings.BookItemVatSalesType();
      }
      SetItemDatesToMonth(&item);
      return true;
    case nkNewInternalReceipt:
    case nkInternalReceipt: {
      // False makes AddNewBookItem drop the entry it has just created. The same answer covers a
      // kind not handled here.
      if (FDocumentId == 0) return false;
      Zkdataspace::TInternalReceipt receipt;
      receipt.Id = FDocumentId;
      receipt.Load(0);
      item.AssignFromInternalReceipt(receipt);
      // A receipt of document type 2 gets the sales account; any other type, and a receipt without
      // document data, gets the purchase account.
      const bool sale = receipt.DocumentData != nullptr &&
                        static_cast<std::uint32_t>(receipt.DocumentData->DocumentType) == 2u;
      item.Account = sale ? settings.BookItemSalesAccount() : settings.BookItemPurchaseAccount();
      return true;
    }
    case nkNewCostUpdateReceipt:
    case nkCostUpdateReceipt: {
      if (FDocumentId == 0) return false;
      Zkdataspace::TCostUpdateReceipt receipt;
      receipt.Id = FDocumentId;
      receipt.Load(0);
      item.AssignFromCostUpdateReceipt(receipt);
      item.Account = settings.BookItemPurchaseAccount();
      return true;
    }
    default:
      return false;
  }
}

// Called once the editor has been confirmed. An entry made from a template, or one without a
// receipt behind it, leaves here at once.
void TBookItemsFrame::MarkReceiptBooked(const TBookItem& item)
{
  const bool internal = FNewItemKind == nkNewInternalReceipt || FNewItemKind == nkInternalReceipt;
  const bool costUpdate = FNewItemKind == nkNewCostUpdateReceipt || FNewItemKind == nkCostUpdateReceipt;
  if (FTemplateId != 0 || FDocumentId == 0 || (!internal && !costUpdate)) return;
  // The receipt is marked only while the entry still carries its number, apart from outer spaces:
  // " 5/2019 " matches "5/2019", but a number retyped as "6/2019" leaves the receipt unbooked.
  const QString number = static_cast<QString>(item.DocumentSeqNo).trimmed();
  if (internal) {
    Zkdataspace::TInternalReceipt receipt;
    receipt.Id = FDocumentId;
    receipt.Load(0);
    if (receipt.DocumentData == nullptr || static_cast<QString>(receipt.DocumentData->SeqNo).trimmed() != number)
      return;
    receipt.DocumentData->BookItem = Zkdataspace::TBasicDocumentData::Booked;
    StoreColumns(receipt, {665});
    return;
  }
  // The receipt is loaded afresh by its id, so the mark is set on its stored state and not on the
  // copy FillNewItem used.
  Zkdataspace::TCostUpdateReceipt receipt;
  receipt.Id = FDocumentId;
  receipt.Load(0);
  if (receipt.DocumentData == nullptr || static_cast<QString>(receipt.DocumentData->SeqNo).trimmed() != number) return;
  receipt.DocumentData->BookItem = Zkdataspace::TBasicDocumentData::Booked;
  if (receipt.ReceiptData != nullptr) {
    // The month and year of the frame, not of the entry's date, become those of the update.
    receipt.ReceiptData->UpdateMonth = static_cast<std::uint32_t>(static_cast<std::int32_t>(Month()->MonthNo));
    receipt.ReceiptData->UpdateYear = static_cast<std::uint32_t>(static_cast<std::int32_t>(Book()->Year));
  }
  StoreColumns(receipt, {665, 1072, 1073});
}

void TBookItemsFrame::AddNewBookItem()
{
  const auto& edit = BookItemsFrameHooks().EditItem;
  if (FItems == nullptr || !edit) return;
  // The entry joins the list before it is filled and edited, so each way out that does not keep it
  // has to remove it again.
  TBookItem* entry = FItems->AddNewItem();
  entry->EventDate = Date();
  if (!FillNewItem(*entry)) {
    FItems->RemoveItem(entry);
    return;
  }
  const bool confirmed = edit(*entry, GetParentForm());
  if (confirmed) MarkReceiptBooked(*entry);
  // Id 0 shows that a cancelled entry was not stored, and it is removed. One that got an id while
  // the editor was open is in the store already, so it stays and is added as a row like a
  // confirmed one.
  if (!confirmed && entry->Id == 0) {
    FItems->RemoveItem(entry);
    return;
  }
  UncheckAll();
  // Leads to DoObjectAdded, which renumbers the book, refreshes the sums and raises FAddedCount.
  AddObject(entry);
  SaveBook();
  OfferDateSort({entry});
}

// Stores the book, then the equipment record, tells the listener and writes the data file last, so
// that the file holds both. Without a book none of these steps runs.
void TBookItemsFrame::SaveBook()
{
  Zkdataspace::TBook* book = Book();
  if (book == nullptr) return;
  StoreColumns(*book, {0});
  StoreColumns(Zkdataspace::EquipmentRecord(), {0});
  if (OnBookStored) OnBookStored();
  SaveBookDataFile();
}

// ---- the new-entry menu ------------------------------------------------------------

void TBookItemsFrame::BNewItemClick()
{
  // A month that takes no entries says why instead of offering a menu of
  // commands that are all disabled.
  if (Month() != nullptr && !IsOpen()) {
    NotifyMsg(NotOpenNotice());
    return;
  }
  PopupMenuAt(BNewItem, NewItemMenu);
}

// Empty for an open month and when there is no month or book, so it also serves directly as a
// tooltip.
QString TBookItemsFrame::NotOpenNotice() const
{
  const Zkdataspace::TBookMonth* month = Month();
  const Zkdataspace::TBook* book = Book();
  if (month == nullptr || book == nullptr) return {};
  const char* key = nullptr;
  switch (static_cast<std::uint32_t>(month->Status)) {
  case Zkdataspace::MonthStatus::Open: return {};
  case Zkdataspace::MonthStatus::Closed: key = "ClosedMonthNotice"; break;
  case Zkdataspace::MonthStatus::Empty: key = "EmptyMonthNotice"; break;
  default: key = "NotApplicableMonthNotice"; break;
  }
  // The names are one text split at semicolons and counted from 0, so March, number 3, is value 2.
  // A number outside the list gives an empty name.
  const QStringList names = VRT_LngStrW("NUMBERS", "Months").split(QLatin1Char(';'));
  return LngTextWithArgs("BOOKITEMSFRAMEMESSAGES", key,
                         {names.value(static_cast<std::int32_t>(month->MonthNo) - 1),
                          QString::number(static_cast<std::int32_t>(book->Year))});
}

void TBookItemsFrame::AAddSalesExecute()
{
  if (!AAddSales->isEnabled()) return;
  FTemplateId = 0;
  FNewItemKind = nkSale;
  AddNewBookItem();
}

void TBookItemsFrame::AAddPurchaseExecute()
{
  if (!AAddPurchase->isEnabled()) return;
  FTemplateId = 0;
  FNewItemKind = nkPurchase;
  AddNewBookItem();
}

void TBookItemsFrame::AAddFromTemplateExecute()
{
  const auto& pick = BookItemsFrameHooks().PickTemplate;
  if (!pick || !IsOpen()) return;
  const std::uint32_t id = pick(GetParentForm());
  if (id == 0) return;
  // FNewItemKind may keep its old value here: FillNewItem and MarkReceiptBooked both look at the
  // template id before it.
  FTemplateId = id;
  AddNewBookItem();
}

void TBookItemsFrame::BookReceipt(std::int32_t kind, std::uint32_t id)
{
  // Id 0 means that no receipt was made or picked; the fields of the previous command are then
  // left alone.
  if (id == 0) return;
  FDocumentId = id;
  FTemplateId = 0;
  FNewItemKind = kind;
  // An entry added was saved with the book; the receipt made or picked is
  // saved either way.
  const std::uint64_t added = FAddedCount;
  AddNewBookItem();
  if (FAddedCount == added) SaveBook();
}

void TBookItemsFrame::ANewInternalReceiptExecute()
{
  const auto& make = BookItemsFrameHooks().NewInternalReceipt;
  if (!make || !IsOpen()) return;
  BookReceipt(nkNewInternalReceipt, make(1, GetParentForm()));
}

void TBookItemsFrame::ABookInternalReceiptExecute()
{
  const auto& pick = BookItemsFrameHooks().PickInternalReceipt;
  if (!pick || !IsOpen()) return;
  BookReceipt(nkInternalReceipt, pick(GetParentForm()));
}

void TBookItemsFrame::ANewCostUpdateReceiptExecute()
{
  const auto& make = BookItemsFrameHooks().NewCostUpdateReceipt;
  if (!make || !IsOpen()) return;
  // The frame's month and year go to the new receipt, the same ones MarkReceiptBooked writes into
  // it once it is booked.
  const std::uint32_t month = static_cast<std::uint32_t>(static_cast<std::int32_t>(Month()->MonthNo));
  BookReceipt(nkNewCostUpdateReceipt, make(5, GetParentForm(), month, Book()->Year));
}

void TBookItemsFrame::ABookCostUpdateReceiptExecute()
{
  const auto& pick = BookItemsFrameHooks().PickCostUpdateReceipt;
  if (!pick || !IsOpen()) return;
  BookReceipt(nkCostUpdateReceipt, pick(GetParentForm()));
}

void TBookItemsFrame::RunBooking(const std::function<void(TBookItemsFrame&)>& run)
{
  if (!run || !IsOpen()) return;
  const std::uint64_t added = FAddedCount;
  run(*this);
  // When the booking adds no entry, nothing is saved and no sort is offered.
  if (FAddedCount == added) return;
  SaveBook();
  // A booking appends its entries; those it replaced left the list when the
  // book was saved, so the new ones are the last.
  std::vector<TBookItem*> booked;
  // Walks back from the end until it has as many entries as were added. With the counter gone from
  // 7 to 10 and 40 entries in the list, it takes those at 39, 38 and 37; inserting each at the
  // front restores their order.
  for (int i = FItems->GetCount() - 1; i >= 0 && booked.size() < FAddedCount - added; --i)
    if (TBookItem* entry = FItems->GetItem(i); entry != nullptr && !entry->Deleted) booked.insert(booked.begin(), entry);
  OfferDateSort(booked);
}

void TBookItemsFrame::ABookDepreciationExecute()
{
  RunBooking(BookItemsFrameHooks().BookDepreciation.Function());
}

void TBookItemsFrame::ABookPayrollExecute()
{
  RunBooking(BookItemsFrameHooks().BookPayroll.Function());
}

void TBookItemsFrame::BRyImportClick()
{
  const auto& run = BookItemsFrameHooks().ImportItems;
  if (run && IsOpen()) run(*this);
}

// ---- order -------------------------------------------------------------------------

void TBookItemsFrame::BSortClick()
{
  if (!IsOpen() || FItems == nullptr) return;
  if (!CautiousConfirmMsg(VRT_LngStrW("BOOKITEMSFRAMEMESSAGES", "SortPrompt"))) return;
  SortByDate();
}

// Asks at most one question, naming the first of the given entries that breaks the date order,
// even when several do. Agreeing sorts the whole month, not that entry alone.
void TBookItemsFrame::OfferDateSort(const std::vector<TBookItem*>& AEntries)
{
  if (!IsOpen() || FItems == nullptr) return;
  const auto broken = std::find_if(AEntries.begin(), AEntries.end(), [this](const TBookItem* entry) {
    return entry != nullptr && Zkdataspace::BreaksDateOrder(*FItems, *entry);
  });
  if (broken == AEntries.end()) return;
  const TBookItem& entry = **broken;
  const QString prompt = VRT_LngStrW("BOOKITEMSFRAMEMESSAGES", "DateOrderPrompt",
                                     VRT_StrArgsW(entry.EventDescription.AsString(), DateToScreenStr(entry.EventDate)), 2);
  if (ConfirmMsg(prompt)) SortByDate(&entry);
}

// The rows stay where they are and the values of the entries move between them. So the check marks
// and the current row, which belong to places, are carried over by the plan. AFollow, when given
// and found, is the entry that ends as the current row.
void TBookItemsFrame::SortByDate(const TBookItem* AFollow)
{
  if (!IsOpen() || FItems == nullptr) return;
  int followed = FCurrentRow;
  {
    TWaitCursor wait;
    FListView->BeginUpdate();
    const std::vector<TBookItem*> entries = RowItems();
    if (AFollow != nullptr) {
      const auto found = std::find(entries.begin(), entries.end(), AFollow);
      if (found != entries.end()) followed = static_cast<int>(found - entries.begin());
    }
    const Zkdataspace::TDateSortPlan plan = Zkdataspace::PlanDateSort(entries);
    if (plan.ChangesAnything()) {
      // Entries that move must have ids before the equipment record follows
      // them.
      for (std::size_t place = 0; place < entries.size(); ++place) {
        // One save gives ids to all the entries, so the loop stops after the first one it finds
        // without.
        if (plan.Moves(place) && entries[place]->Id == 0) {
          SaveBook();
          break;
        }
      }
      // The check marks go with the values.
      TSmartListItems* items = FListView->Items();
      std::vector<bool> checked;
      // Read before the plan is applied: Origin tells for each place which old place its values
      // came from. With Origin {1, 2, 0} a tick on place 0 is found again at place 2, and a
      // followed entry from place 0 likewise ends at 2.
      for (int i = 0; i < items->Count(); ++i) checked.push_back(items->Items(i)->Checked());
      Zkdataspace::ApplyDateSort(plan, *FItems, entries, &Zkdataspace::EquipmentRecord());
      TUpdating updating(*this);
      for (int i = 0; i < items->Count() && static_cast<std::size_t>(i) < plan.Origin.size(); ++i)
        items->Items(i)->SetChecked(checked[plan.Origin[static_cast<std::size_t>(i)]]);
      // So does the current row: to the place the entry's values reached.
      const auto reached = std::find(plan.Origin.begin(), plan.Origin.end(), static_cast<std::size_t>(followed));
      if (followed >= 0 && reached != plan.Origin.end()) followed = static_cast<int>(reached - plan.Origin.begin());
    }
    FListView->EndUpdate();
  }
  // Runs even when the plan changes nothing. The rows are read again only afterwards, and the
  // current row is set last, because it colours and scrolls to the refreshed rows.
  SaveBook();
  RefreshRows();
  if (followed >= 0) SetCurrentRow(followed);
}

void TBookItemsFrame::DoObjectsMoved(TBasicDataObject* AObject, TBasicDataObject* AOther)
{
  if (AObject == nullptr || AOther == nullptr) return;
  // The equipment record refers to entries by id. With an id still 0, the comparison below could
  // take an item that points at no entry for one of this entry's.
  if (AObject->Id == 0 || AOther->Id == 0) {
    TWaitCursor wait;
    SaveBook();
  }
  auto* entryA = dynamic_cast<TBookItem*>(AObject);
  auto* entryB = dynamic_cast<TBookItem*>(AOther);
  if (entryA != nullptr && entryB != nullptr) {
    const std::int32_t posA = entryA->ItemPos;
    const std::int32_t posB = entryB->ItemPos;
    // The numbers stay with the places: entries at 12 and 13 exchange them. If either has none
    // (0), both keep what they have.
    if (posA != 0 && posB != 0) {
      entryA->ItemPos = posB;
      entryB->ItemPos = posA;
    }
    Zkdataspace::TEquipmentRecord& record = Zkdataspace::EquipmentRecord();
    if (record.Items != nullptr) {
      for (int k = 0; k < record.Items->GetCount(); ++k) {
        Zkdataspace::TEquipmentRecordItem* item = record.Items->GetItem(k);
        // Read once and compared in an else-if, so an item turned to the other entry is not turned
        // back in the same pass.
        const std::uint32_t ref = item->BookItemId;
        if (ref == entryA->Id) {
          item->BookItemId = entryB->Id;
          // Uses the position after the exchange. With A (id 70) gone from 12 to 13 and B (id 71)
          // from 13 to 12, an item that referred to A now holds id 71 and position 12.
          item->BookItemPos = static_cast<std::uint32_t>(static_cast<std::int32_t>(entryB->ItemPos));
        } else if (ref == entryB->Id) {
          item->BookItemId = entryA->Id;
          item->BookItemPos = static_cast<std::uint32_t>(static_cast<std::int32_t>(entryA->ItemPos));
        }
      }
    }
    RefreshItemPositions();
  }
  // The base class is told last, so the references above are compared with the ids as they stood
  // before it handles the move.
  TObjectsCheckFrame::DoObjectsMoved(AObject, AOther);
}
