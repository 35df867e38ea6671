/*
 * Collects the choices for a VAT register in a dialog that stays in memory between uses. The
 * constructor builds the controls, connects them and ticks the defaults of the first kind; the
 * books are loaded later, by FormShow. Changes to the kind, the transaction boxes, the period's
 * year or the ticked books all end in UpdateButtons, which decides whether BCreate can be pressed.
 * Accepting only sets the modal result, and the choices are read through the getters.
 */
#include "gui/records/NewVatRegisterWnd.h"

#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/ledger/BooksFrame.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "ledger/Book.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The transaction kinds in bit order, with the kinds whose defaults tick them.
struct TTransactionKind {
  const char* Name;
  bool Sales;
  bool Purchases;
};
// A row's index is its bit in GetTransactionMask, so the order must match both box arrays below.
// The sales ticks add up to 767 (bits 0 to 7 and 9) and the purchase ticks to 1904 (bits 4, 5, 6,
// 8, 9 and 10), the same as SalesDefaults and PurchaseDefaults in the header, so a change here
// needs one there.
const TTransactionKind TransactionKinds[TNewVatRegisterWnd::TransactionKindCount] = {
    {"CBSprzedazKraj", true, false},
    {"CBSprzedazZagranica", true, false},
    {"CBWDT", true, false},
    {"CBEksport", true, false},
    {"CBWNT", true, true},
    {"CBImportTowarow", true, true},
    {"CBImportUslug", true, true},
    {"CBSprzedazNabywcaPodatnik", true, false},
    {"CBNabycieSrodkowTrwalych", false, true},
    {"CBNabycieNabywcaPodatnik", true, true},
    {"CBNabyciePozostale", false, true},
};

}  // namespace

TNewVatRegisterWnd::TNewVatRegisterWnd(QWidget* parent)
  : TAsksBeforeDropping(parent),
    FBooks(std::make_unique<Zkdataspace::TBooksList>())
{
  CreateComponents();
  ConnectEvents();
  InitForm();
  // Ticking a box fires toggled and so UpdateButtons, which reads the transaction boxes and the
  // books frame; all of these controls must exist by now.
  ApplyKindDefaults();
  UpdateButtons();
}

// Defined here because the header only declares TBooksList, and unique_ptr needs the full type to
// delete it.
TNewVatRegisterWnd::~TNewVatRegisterWnd() = default;

void TNewVatRegisterWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("NewVatRegisterWnd"));
  GBPeriod = MakeComponent<QGroupBox>(this, "GBPeriod");
  TaxationPeriodFrame = new TTaxationPeriodFrame(GBPeriod);
  auto* period = new QVBoxLayout(GBPeriod);
  period->addWidget(TaxationPeriodFrame);

  GroupBox1 = MakeComponent<QGroupBox>(this, "GroupBox1");
  CBType = MakeComponent<QComboBox>(GroupBox1, "CBType");
  // Two items for the language's two texts; the first is chosen.
  CBType->addItems({QStringLiteral("1"), QStringLiteral("2")});
  CBType->setCurrentIndex(0);
  auto* type = new QVBoxLayout(GroupBox1);
  type->addWidget(CBType);
  type->addStretch(1);

  GBTransactions = MakeComponent<QGroupBox>(this, "GBTransactions");
  // Addresses of the members, so that the loop can fill each one; TransactionBox lists the same
  // members by value afterwards.
  QCheckBox** boxes[TransactionKindCount] = {
      &CBSprzedazKraj, &CBSprzedazZagranica, &CBWDT, &CBEksport, &CBWNT, &CBImportTowarow, &CBImportUslug,
      &CBSprzedazNabywcaPodatnik, &CBNabycieSrodkowTrwalych, &CBNabycieNabywcaPodatnik, &CBNabyciePozostale};
  auto* transactions = new QGridLayout(GBTransactions);
  // Six rows to a column: bit 5 lands in row 5 of column 0, bit 6 in row 0 of column 1.
  for (int bit = 0; bit < TransactionKindCount; ++bit) {
    *boxes[bit] = MakeComponent<QCheckBox>(GBTransactions, TransactionKinds[bit].Name);
    // Two columns, read top-down.
    transactions->addWidget(*boxes[bit], bit % 6, bit / 6);
  }

  GroupBox2 = MakeComponent<QGroupBox>(this, "GroupBox2");
  BooksFrame = new TBooksFrame(GroupBox2);
  BooksFrame->setMinimumSize(380, 160);
  CBShowBookItemPos = MakeComponent<QCheckBox>(GroupBox2, "CBShowBookItemPos");
  auto* books = new QVBoxLayout(GroupBox2);
  books->addWidget(BooksFrame, 1);
  books->addWidget(CBShowBookItemPos);

  QHBoxLayout* buttons =
      DialogControls::MakeButtonRow(this, BCreate, "BCreate", BCancel, DialogControls::TRowEnter::Standard);
  auto* left = new QVBoxLayout();
  left->addWidget(GBPeriod);
  left->addWidget(GroupBox1);
  left->addStretch(1);
  auto* top = new QHBoxLayout();
  top->addLayout(left);
  top->addWidget(GBTransactions, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(GroupBox2, 1);
  layout->addLayout(buttons);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  setTabOrder(TaxationPeriodFrame, CBType);
  setTabOrder(CBType, CBSprzedazKraj);
  for (int bit = 1; bit < TransactionKindCount; ++bit) setTabOrder(*boxes[bit - 1], *boxes[bit]);
  setTabOrder(CBNabyciePozostale, BooksFrame);
  setTabOrder(BooksFrame, CBShowBookItemPos);
  setTabOrder(CBShowBookItemPos, BCreate);
  setTabOrder(BCreate, BCancel);
}

void TNewVatRegisterWnd::ConnectEvents()
{
  // The activated signal fires on the user's pick, even of the item already chosen, so picking the
  // same kind again brings its defaults back.
  connect(CBType, &QComboBox::activated, this, &TNewVatRegisterWnd::CBTypeSelect);
  connect(BCreate, &QPushButton::clicked, this, &TNewVatRegisterWnd::BCreateClick);
  connect(BCancel, &QPushButton::clicked, this, &TNewVatRegisterWnd::BCancelClick);
  for (int bit = 0; bit < TransactionKindCount; ++bit)
    connect(TransactionBox(bit), &QCheckBox::toggled, this, &TNewVatRegisterWnd::UpdateButtons);
  TaxationPeriodFrame->OnYearChanging = [this](TTaxationPeriodFrame*, int year) { PeriodChanged(year); };
  BooksFrame->OnValueChanged = [this](TObjectsFrame*, TBasicDataObject*, int) { BooksChanged(); };
  BooksFrame->OnMultiCheck = [this](TObjectsFrame*) { BooksChecked(); };
}

// Null for a bit outside 0 to 10. The callers loop within the range and use the result unchecked.
QCheckBox* TNewVatRegisterWnd::TransactionBox(int bit) const
{
  QCheckBox* const boxes[TransactionKindCount] = {
      CBSprzedazKraj, CBSprzedazZagranica, CBWDT, CBEksport, CBWNT, CBImportTowarow, CBImportUslug,
      CBSprzedazNabywcaPodatnik, CBNabycieSrodkowTrwalych, CBNabycieNabywcaPodatnik, CBNabyciePozostale};
  return bit >= 0 && bit < TransactionKindCount ? boxes[bit] : nullptr;
}

int TNewVatRegisterWnd::GetKind() const
{
  switch (CBType->currentIndex()) {
  case 0: return 1;
  case 1: return 2;
  default: return 0;
  }
}

void TNewVatRegisterWnd::UpdateButtons()
{
  BCreate->setEnabled(GetTransactionMask() != 0 && GetBookCount() > 0);
}

void TNewVatRegisterWnd::ApplyKindDefaults()
{
  const int kind = GetKind();
  for (int bit = 0; bit < TransactionKindCount; ++bit) {
    const TTransactionKind& transaction = TransactionKinds[bit];
    // With no kind chosen, bits 4, 5, 6 and 9 are ticked, the rows that are true in both columns.
    const bool ticked = kind == 1   ? transaction.Sales
                        : kind == 2 ? transaction.Purchases
                                    : transaction.Sales && transaction.Purchases;
    TransactionBox(bit)->setChecked(ticked);
  }
}

void TNewVatRegisterWnd::LoadBooks()
{
  // The order matters: the list is filled, handed over and shown before its books of the period's
  // year are ticked. The frame gets a plain pointer, and the window keeps the ownership.
  FBooks->Load(0);
  BooksFrame->SetObjectList(FBooks.get());
  BooksFrame->RefreshRows();
  BooksFrame->CheckBooksOfYear(YearOf(GetPeriodStart()));
  if (layout() != nullptr) layout()->activate();
}

std::uint32_t TNewVatRegisterWnd::GetTransactionMask() const
{
  // Ticked boxes at bits 0 and 4 give 1 + 16 = 17.
  std::uint32_t mask = 0;
  for (int bit = 0; bit < TransactionKindCount; ++bit)
    if (TransactionBox(bit)->isChecked()) mask |= 1u << bit;
  return mask;
}

int TNewVatRegisterWnd::GetBookCount() const
{
  return BooksFrame->GetCheckedCount();
}

std::uint32_t TNewVatRegisterWnd::GetBookId(int index) const
{
  // A negative index gives 0 without asking the frame.
  const TBasicDataObject* book = index >= 0 ? BooksFrame->GetCheckedObject(index) : nullptr;
  return book != nullptr ? static_cast<std::uint32_t>(book->Id) : 0;
}

void TNewVatRegisterWnd::BooksChanged() { UpdateButtons(); }
void TNewVatRegisterWnd::BooksChecked() { UpdateButtons(); }

void TNewVatRegisterWnd::PeriodChanged(int year)
{
  BooksFrame->CheckBooksOfYear(year);
  // Called here as well, so that BCreate is right whether or not the frame reports the ticks it
  // has just set.
  UpdateButtons();
}

TDateTime TNewVatRegisterWnd::GetPeriodStart() const { return TaxationPeriodFrame->GetPeriodStart(); }
TDateTime TNewVatRegisterWnd::GetPeriodEnd() const { return TaxationPeriodFrame->GetPeriodEnd(); }
int TNewVatRegisterWnd::GetPeriodNo() const { return TaxationPeriodFrame->GetPeriodNo(); }
int TNewVatRegisterWnd::GetYear() const { return TaxationPeriodFrame->GetYear(); }
bool TNewVatRegisterWnd::IsQuarterly() const { return TaxationPeriodFrame->IsQuarterly(); }
bool TNewVatRegisterWnd::GetShowBookItemPos() const { return CBShowBookItemPos->isChecked(); }

void TNewVatRegisterWnd::FormShow()
{
  LoadBooks();
  UpdateButtons();
}

void TNewVatRegisterWnd::CBTypeSelect()
{
  ApplyKindDefaults();
  UpdateButtons();
}

void TNewVatRegisterWnd::BCreateClick()
{
  if (!DialogControls::CheckYearBoxes(this)) return;
  SetModalResult(mrOk);
}
void TNewVatRegisterWnd::BCancelClick() { SetModalResult(mrCancel); }

TNewVatRegisterWnd* NewVatRegisterWnd()
{
  // Made at the first call and shared by later ones, which is what keeps the choices from one
  // register to the next.
  static auto* window = new TNewVatRegisterWnd();
  return window;
}
