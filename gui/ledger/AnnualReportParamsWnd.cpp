#include "gui/ledger/AnnualReportParamsWnd.h"

#include "gui/ledger/LedgerHooks.h"
#include "gui/ledger/PartnerPicker.h"

#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/ledger/BooksFrame.h"
#include "gui/ledger/LawPeriodTexts.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/ItemLists.h"
#include "ledger/Partner.h"
#include "ledger/TaxScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

bool IsPartnership(const Zkdataspace::TBook* book)
{
  return book != nullptr && book->Company != nullptr && book->Company->Partnership;
}

}  // namespace

TAnnualReportParamsWnd::TAnnualReportParamsWnd(QWidget* parent)
  : TBaseForm(parent),
    FBooks(std::make_unique<Zkdataspace::TBooksList>())
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

TAnnualReportParamsWnd::~TAnnualReportParamsWnd() = default;

void TAnnualReportParamsWnd::CreateComponents()
{
  GBPartnership = MakeComponent<QGroupBox>(this, "GBPartnership");
  RBTotal = MakeComponent<QRadioButton>(GBPartnership, "RBTotal");
  RBTotal->setChecked(true);
  RBSelectedPartner = MakeComponent<QRadioButton>(GBPartnership, "RBSelectedPartner");
  auto* scope = new QVBoxLayout(GBPartnership);
  scope->addWidget(RBTotal);
  scope->addWidget(RBSelectedPartner);
  scope->addStretch(1);
  FScopeLayout = scope;

  GBBooks = MakeComponent<QGroupBox>(this, "GBBooks");
  BooksFrame = new TBooksFrame(GBBooks);
  BooksFrame->setMinimumSize(380, 220);
  auto* books = new QVBoxLayout(GBBooks);
  books->addWidget(BooksFrame);

  CBShowContributions = MakeComponent<QCheckBox>(this, "CBShowContributions");
  CBClosedMonthsOnly = MakeComponent<QCheckBox>(this, "CBClosedMonthsOnly");
  CBClosedMonthsOnly->setChecked(true);
  CBIncludeStockTakings = MakeComponent<QCheckBox>(this, "CBIncludeStockTakings");
  auto* groups = new QHBoxLayout();
  groups->addWidget(GBBooks, 1);
  groups->addWidget(GBPartnership);
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel, DialogControls::TRowEnter::Standard);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups, 1);
  for (QCheckBox* option : {CBShowContributions, CBClosedMonthsOnly, CBIncludeStockTakings}) layout->addWidget(option);
  layout->addLayout(buttons);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void TAnnualReportParamsWnd::ConnectEvents()
{
  connect(BOK, &QPushButton::clicked, this, &TAnnualReportParamsWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TAnnualReportParamsWnd::BCancelClick);
  connect(RBTotal, &QRadioButton::clicked, this, &TAnnualReportParamsWnd::RBTotalClick);
  connect(RBSelectedPartner, &QRadioButton::clicked, this, &TAnnualReportParamsWnd::RBTotalClick);
  BooksFrame->OnValueChanged = [this](TObjectsFrame*, TBasicDataObject*, int) { BooksFrameValueChanged(); };
  BooksFrame->OnMultiCheck = [this](TObjectsFrame*) { BooksFrameObjectsChanged(); };
}

void TAnnualReportParamsWnd::UpdateControls()
{
  GBBooks->setVisible(FBook == nullptr);
  const bool partnership = IsPartnershipReport();
  GBPartnership->setEnabled(partnership);
  RBTotal->setEnabled(partnership);
  RBSelectedPartner->setEnabled(partnership);
  if (PartnersFrame != nullptr) PartnersFrame->setEnabled(partnership && RBSelectedPartner->isChecked());
  CBShowContributions->setEnabled((FBook != nullptr || GetCheckedBookCount() > 0) &&
                                  (!partnership || RBSelectedPartner->isChecked()));
  BOK->setEnabled(CanRun());
  // Without the books group the dialog narrows to the scope and options.
  if (layout() != nullptr) layout()->activate();
  resize(sizeHint());
}

bool TAnnualReportParamsWnd::IsPartnerSelected() const
{
  return RBSelectedPartner->isChecked() && IsPartnershipReport();
}

std::uint32_t TAnnualReportParamsWnd::GetSelectedPartnerId() const
{
  return PartnersFrame != nullptr ? PartnersFrame->GetPartnerId() : 0;
}

void TAnnualReportParamsWnd::LoadBooks()
{
  FBooks->Load(0);
  BooksFrame->SetObjectList(FBooks.get());
  BooksFrame->RefreshRows();
  if (FBook != nullptr) {
    BooksFrame->CheckBook(FBook->Id);
    BooksFrame->setEnabled(false);
  } else {
    BooksFrame->CheckBooksOfYear(YearOf(Date()));
    BooksFrame->setEnabled(true);
  }
}

Zkdataspace::TPartnersList* TAnnualReportParamsWnd::OfferedPartners() const
{
  if (FBook != nullptr) return FBook->Company != nullptr ? FBook->Company->Partners : nullptr;
  if (!IsPartnershipReport()) return nullptr;
  const Zkdataspace::TBook* first = GetCheckedBook(0);
  return first != nullptr && first->Company != nullptr ? first->Company->Partners : nullptr;
}

void TAnnualReportParamsWnd::EnsurePartnersFrame()
{
  if (PartnersFrame != nullptr || !LedgerHooks().MakePartnerPicker) return;
  PartnersFrame = LedgerHooks().MakePartnerPicker(GBPartnership);
  if (PartnersFrame == nullptr) return;
  PartnersFrame->setMinimumWidth(260);
  FScopeLayout->insertWidget(2, PartnersFrame);
  setTabOrder(RBSelectedPartner, PartnersFrame);
}

void TAnnualReportParamsWnd::LoadPartners()
{
  EnsurePartnersFrame();
  const bool partnership = IsPartnershipReport();
  if (!partnership) RBTotal->setChecked(true);
  if (PartnersFrame == nullptr) return;
  // Books whose partners differ offer none to choose.
  PartnersFrame->Partners = partnership ? OfferedPartners() : nullptr;
  if (partnership)
    PartnersFrame->Fill();
  else
    PartnersFrame->ClearItems();
}

Zkdataspace::TBook* TAnnualReportParamsWnd::GetCheckedBook(int index) const
{
  return dynamic_cast<Zkdataspace::TBook*>(BooksFrame->GetCheckedObject(index));
}

std::uint32_t TAnnualReportParamsWnd::GetCheckedBookId(int index) const
{
  const Zkdataspace::TBook* book = GetCheckedBook(index);
  return book != nullptr ? static_cast<std::uint32_t>(book->Id) : 0;
}

int TAnnualReportParamsWnd::GetCheckedBookCount() const
{
  return BooksFrame->GetCheckedCount();
}

bool TAnnualReportParamsWnd::IsPartnershipReport() const
{
  if (FBook != nullptr) return IsPartnership(FBook);
  const int count = GetCheckedBookCount();
  if (count == 0) return false;
  for (int i = 0; i < count; ++i)
    if (!IsPartnership(GetCheckedBook(i))) return false;
  const Zkdataspace::TPartnersList* first = GetCheckedBook(0)->Company->Partners;
  for (int i = 1; i < count; ++i) {
    const Zkdataspace::TPartnersList* other = GetCheckedBook(i)->Company->Partners;
    if (first == nullptr || other == nullptr || !other->IsSamePartnersList(*first)) return false;
  }
  return true;
}

void TAnnualReportParamsWnd::BooksFrameValueChanged()
{
  LoadPartners();
  UpdateControls();
}

void TAnnualReportParamsWnd::BooksFrameObjectsChanged()
{
  LoadPartners();
  UpdateControls();
}

bool TAnnualReportParamsWnd::CanRun() const
{
  if (FBook != nullptr) return true;
  const int count = GetCheckedBookCount();
  if (count == 0) return false;
  const std::int32_t year = GetCheckedBook(0)->Year;
  for (int i = 1; i < count; ++i)
    if (static_cast<std::int32_t>(GetCheckedBook(i)->Year) != year) return false;
  return true;
}

bool TAnnualReportParamsWnd::GetShowContributions() const
{
  return CBShowContributions->isChecked() && (!IsPartnershipReport() || RBSelectedPartner->isChecked());
}

bool TAnnualReportParamsWnd::GetClosedMonthsOnly() const
{
  return CBClosedMonthsOnly->isChecked();
}

bool TAnnualReportParamsWnd::GetIncludeStockTakings() const
{
  return CBIncludeStockTakings->isChecked();
}

void TAnnualReportParamsWnd::Prepare()
{
  LoadBooks();
  LoadPartners();
  UpdateControls();
}

bool TAnnualReportParamsWnd::CheckIncomeTaxLaw() const
{
  if (!GetShowContributions()) return true;
  const Zkdataspace::TBook* book = FBook != nullptr ? FBook : GetCheckedBook(0);
  if (book == nullptr) return true;
  const std::int32_t year = book->Year;
  const Zkdataspace::TLawPeriod law = Zkdataspace::IncomeTaxLawPeriod();
  if (law.HoldsYear(year)) return true;
  ShowOutsideLaw(law, "ANNUALBOOKREPORTMESSAGES", "NoIncomeTaxLaw", QString::number(year));
  return false;
}

void TAnnualReportParamsWnd::BOKClick()
{
  if (!CheckIncomeTaxLaw()) return;
  SetModalResult(mrOk);
}
void TAnnualReportParamsWnd::BCancelClick() { SetModalResult(mrCancel); }
void TAnnualReportParamsWnd::RBTotalClick() { UpdateControls(); }
