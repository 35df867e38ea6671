/*
 * Shows the annual income calculation of a book in a modal window and prints the same figures.
 * ShowBookSummary runs the whole path: it computes the summary, hands over the opening stock note,
 * lends the summary to the window and calls SetMode, which fills the panels and decides whether
 * the print buttons work. The figures come ready from the summary, and the window calculates none
 * of them. Printing goes back to the lent object and the remembered note through MakePrintScript,
 * so screen and paper draw on the same source.
 */
#include "gui/ledger/BookSummaryWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/ledger/NewYearStock.h"
#include "ledger/Book.h"
#include "ledger/BookSummary.h"
#include "ledger/StockTaking.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Installed by the printing module; without it the window's print commands
// stay disabled.
const TBookSummaryPrintout& Printout()
{
  // Read from the hook set at each call, so a printout installed after the window was built counts
  // from the next SetMode on.
  return LedgerHooks().WriteBookSummaryScript;
}

// The sub-lines of a point stand in from the point's own line.
constexpr int SubLineIndent = 24;

// Which stock-taking line d) takes off and the day it was taken: the one at
// the end of the year, else the latest one during the year. The printout's
// texts, as the window's section holds only its components' captions.
QString ClosingStockCaption(const Zkdataspace::TBookSummary& summary)
{
  const QByteArray section = "BOOKSUMMARYSCRIPT";
  const QStringList day{DateToScreenStr(summary.ClosingStockDate)};
  // Types other than End and MidYear get the plain caption, which names no day.
  switch (summary.ClosingStockType) {
    case Zkdataspace::StockTakingType::End: return LngTextWithArgs(section, "ClosingStockOn", day);
    case Zkdataspace::StockTakingType::MidYear: return LngTextWithArgs(section, "MidYearStockOn", day);
    default: return VRT_LngStrW("BOOKSUMMARYWND", "LEndStockTaking");
  }
}

// Line a) and the day of the opening stock-taking it takes.
QString OpeningStockCaption(const Zkdataspace::TBookSummary& summary)
{
  // ZeroDate means there is no opening day to name, so the caption comes without one.
  if (summary.OpeningStockDate == ZeroDate) return VRT_LngStrW("BOOKSUMMARYWND", "LBeginStockTaking");
  return LngTextWithArgs("BOOKSUMMARYSCRIPT", "OpeningStockOn", {DateToScreenStr(summary.OpeningStockDate)});
}

// The trailing blank keeps the right-aligned digits off the edge of the value panel's frame.
QString ValueText(Currency value)
{
  return QString::fromUtf8(CurrToDisplayStr(value, 2, true, false)) + QLatin1Char(' ');
}

}  // namespace

TBookSummaryWnd::TBookSummaryWnd(QWidget* parent)
  : TObjectBaseWnd(parent)
{
  // The order matters: ConnectEvents needs the buttons that CreateComponents makes.
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TBookSummaryWnd::CreateComponents()
{
  Label1 = MakeComponent<QLabel>(this, "Label1");
  Label1->setWordWrap(true);
  auto* grid = new QGridLayout();
  grid->setColumnStretch(0, 1);
  grid->setHorizontalSpacing(12);
  // The helper below and the note's own addWidget both advance this counter, so the order of the
  // calls is the order on screen: LBeginStockTaking takes row 2, the note row 3 and
  // LGoodsAcquisition row 4.
  int row = 0;
  // One line of the calculation: its label panel and, when it has one, its
  // value panel.
  const auto line = [this, grid, &row](const char* label, bool subLine, QLabel** value, const char* valueName) {
    auto* caption = MakeComponent<QLabel>(this, label);
    if (subLine) caption->setIndent(SubLineIndent);
    grid->addWidget(caption, row, 0);
    // Heading lines such as LCosts pass null and get no panel; for the others the window's member
    // is set through the pointer.
    if (value != nullptr) {
      *value = MakeComponent<QLabel>(this, valueName);
      (*value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      (*value)->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
      (*value)->setMinimumWidth(140);
      (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
      grid->addWidget(*value, row, 1);
    }
    ++row;
  };
  line("LTotalRevenues", false, &TotalRevenuesValue, "TotalRevenuesValue");
  line("LCosts", false, nullptr, nullptr);
  line("LBeginStockTaking", true, &BeginStockTakingValue, "BeginStockTakingValue");
  // Under line a): the stock the year before closes with, where the book
  // does not open with it.
  LMissingOpeningStock = MakeComponent<QLabel>(this, "LMissingOpeningStock");
  LMissingOpeningStock->setWordWrap(true);
  // At 48 the note stands one step deeper than line a), which is indented by 24.
  LMissingOpeningStock->setIndent(2 * SubLineIndent);
  LMissingOpeningStock->setVisible(false);
  grid->addWidget(LMissingOpeningStock, row++, 0, 1, 2);
  line("LGoodsAcquisition", true, &GoodsAcquisitionValue, "GoodsAcquisitionValue");
  line("LAcquisitionSideCosts", true, &AcquisitionSideCostsValue, "AcquisitionSideCostsValue");
  line("LEndStockTaking", true, &EndStockTakingValue, "EndStockTakingValue");
  // The line helper does not hand its caption back, so the two captions that ShowSummary rewrites
  // are fetched by object name, after the calls that made them.
  LEndStockTaking = findChild<QLabel*>(QStringLiteral("LEndStockTaking"));
  LBeginStockTaking = findChild<QLabel*>(QStringLiteral("LBeginStockTaking"));
  line("LTotalExpenses", true, &TotalExpensesValue, "TotalExpensesValue");
  line("LExcludedWagesInKind", true, &ExcludedWagesInKindValue, "ExcludedWagesInKindValue");
  line("LTotalCosts", true, &TotalCostsValue, "TotalCostsValue");
  line("LIncomeCalculation", false, nullptr, nullptr);
  // Revenue and total costs are shown a second time above the income. They need panels of their
  // own, as one label cannot stand in two rows.
  line("LTotalRevenues2", true, &TotalRevenuesValue2, "TotalRevenuesValue2");
  line("LTotalCosts2", true, &TotalCostsValue2, "TotalCostsValue2");
  line("LIncome", true, &IncomeValue, "IncomeValue");
  for (QLabel* total : {TotalCostsValue, IncomeValue}) {
    QFont bold = total->font();
    bold.setBold(true);
    total->setFont(bold);
  }

  auto* bottomPanel = MakeComponent<QFrame>(this, "BottomPanel");
  BPrinter = MakeComponent<QPushButton>(bottomPanel, "BPrinter");
  BPreview = MakeComponent<QPushButton>(bottomPanel, "BPreview");
  BPrint = MakeComponent<QPushButton>(bottomPanel, "BPrint");
  BPdf = MakeComponent<QPushButton>(bottomPanel, "BPdf");
  BClose = MakeComponent<QPushButton>(bottomPanel, "BClose");
  BClose->setDefault(true);
  auto* buttons = new QHBoxLayout(bottomPanel);
  buttons->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* button : {BPrinter, BPreview, BPrint, BPdf}) buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(BClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addSpacing(8);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addStretch(1);
  layout->addWidget(bottomPanel);
}

void TBookSummaryWnd::ConnectEvents()
{
  connect(BPrinter, &QPushButton::clicked, this, &TBookSummaryWnd::BPrinterClick);
  connect(BPreview, &QPushButton::clicked, this, &TBookSummaryWnd::BPreviewClick);
  connect(BPrint, &QPushButton::clicked, this, &TBookSummaryWnd::BPrintClick);
  connect(BPdf, &QPushButton::clicked, this, &TBookSummaryWnd::BPdfClick);
  connect(BClose, &QPushButton::clicked, this, &TBookSummaryWnd::BCloseClick);
}

void TBookSummaryWnd::SetMode(int mode)
{
  // The cast gives null both when nothing is lent and when the object is of another type;
  // returning then leaves mode, figures and buttons untouched.
  auto* summary = dynamic_cast<Zkdataspace::TBookSummary*>(FExternalObject);
  if (summary == nullptr) return;
  FEditMode = mode;
  // Printing goes by FObject, ShowSummary by the typed FSummary; both point to the caller's object
  // and neither owns it.
  FObject = summary;
  FSummary = summary;
  ShowSummary();
  // Printing needs both the print support and an installed printout. This is worked out anew at
  // each showing and switches printer setup together with the other three buttons.
  const bool printing = PrintingAvailable() && static_cast<bool>(Printout());
  for (QPushButton* button : {BPrinter, BPreview, BPrint, BPdf}) button->setEnabled(printing);
  // The window only shows figures: Return closes it, whichever button the
  // last showing left the focus on.
  BClose->setFocus();
}

void TBookSummaryWnd::ShowSummary()
{
  const Zkdataspace::TBookSummary& s = *FSummary;
  const std::pair<QLabel*, Currency> values[] = {
      {TotalRevenuesValue, s.Revenue},          {BeginStockTakingValue, s.OpeningStock},
      {GoodsAcquisitionValue, s.GoodsPurchase}, {AcquisitionSideCostsValue, s.SideCosts},
      {EndStockTakingValue, s.ClosingStock},    {TotalExpensesValue, s.OtherExpenses},
      {ExcludedWagesInKindValue, s.WagesInKind}, {TotalCostsValue, s.TotalCosts},
      {TotalRevenuesValue2, s.Revenue},         {TotalCostsValue2, s.TotalCosts},
      {IncomeValue, s.Income},
  };
  for (const auto& [panel, value] : values) panel->setText(ValueText(value));
  LEndStockTaking->setText(ClosingStockCaption(s));
  LBeginStockTaking->setText(OpeningStockCaption(s));
}

void TBookSummaryWnd::ShowOpeningStockNote(const QString& note)
{
  // Kept for MakePrintScript as well as shown. An empty note also clears the one left by an
  // earlier book.
  FOpeningStockNote = note;
  LMissingOpeningStock->setText(note);
  LMissingOpeningStock->setVisible(!note.isEmpty());
}

void TBookSummaryWnd::MakePrintScript(QStringList& lines)
{
  // The summary lent, never one remembered from an earlier lending.
  auto* summary = dynamic_cast<Zkdataspace::TBookSummary*>(FObject);
  // Without a summary or a printout the lines stay as they came.
  if (summary != nullptr && Printout()) Printout()(*summary, FOpeningStockNote, lines);
}

void TBookSummaryWnd::BPrinterClick() { DocumentPrinting().PrinterSetup(this); }
void TBookSummaryWnd::BPreviewClick() { Preview(false, false); }
void TBookSummaryWnd::BPrintClick() { Print(false, false); }
void TBookSummaryWnd::BPdfClick() { ExportPdf(false, false, false, false, false); }
void TBookSummaryWnd::BCloseClick() { SetModalResult(mrOk); }

void ShowBookSummary(TBookSummaryWnd& window, const Zkdataspace::TBook& book)
{
  Zkdataspace::TStockTakingTable table;
  table.BuildFromBook(book);
  Zkdataspace::TBookSummary summary;
  summary.Compute(book, table);
  window.ShowOpeningStockNote(OpeningStockNote(book));
  // Declared after the summary and therefore destroyed before it, so the lending ends while the
  // summary still exists. SetMode has to follow, as it reads the lent object.
  const TLentObject lent(window, &summary);
  window.SetMode(2);
  RunModal(window);
}
