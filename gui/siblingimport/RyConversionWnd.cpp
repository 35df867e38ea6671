#include "gui/siblingimport/RyConversionWnd.h"

#include "app/AppSaving.h"
#include "foundation/Clock.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/VatRecordFrames.h"
#include "gui/siblingimport/RyCompaniesFrame.h"
#include "gui/siblingimport/RySettingsWnd.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"
#include "ledger/YearRanges.h"
#include "siblingimport/RyToZkConverter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

namespace VQ = Zkdataspace::VatQualification;
namespace BA = Zkdataspace::BookAccount;

const QByteArray ConversionMessages = "RYCONVERSIONWNDMESSAGES";

// The sibling document kind each document-kind box stands for.
struct TKindBox {
  QCheckBox* TRyConversionWnd::*Box;
  std::uint32_t Kind;
};
const TKindBox KindBoxes[] = {
    {&TRyConversionWnd::CBVat, 1},      {&TRyConversionWnd::CBVatMP, 2}, {&TRyConversionWnd::CBRR, 3},
    {&TRyConversionWnd::CBCrt, 5},      {&TRyConversionWnd::CBReceipt, 7}, {&TRyConversionWnd::CBInternal, 8},
    {&TRyConversionWnd::CBMargin, 9},   {&TRyConversionWnd::CBDaily, 10},
};

QCheckBox* MakeCheck(QWidget* parent, const char* name)
{
  return MakeComponent<QCheckBox>(parent, name);
}

// A label with its control in the next column of the grid's row.
void AddRow(QGridLayout* grid, int row, QLabel* label, QWidget* control, int column = 0)
{
  grid->addWidget(label, row, column);
  grid->addWidget(control, row, column + 1);
}

}  // namespace

TRyConversionWnd::TRyConversionWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TRyConversionWnd::CreateComponents()
{
  PageControl = MakeComponent<QTabWidget>(this, "PageControl");
  TSSource = CreateSourcePage();
  TSConversion = CreateConversionPage();
  PageControl->addTab(TSSource, QString());
  PageControl->addTab(TSConversion, QString());

  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BNext, "BNext", BCancel, DialogControls::TRowEnter::Standard);
  LDisabledReason = MakeComponent<QLabel>(this, "LDisabledReason");
  LDisabledReason->setWordWrap(true);
  // Its line keeps its place while hidden: ticking the first kind moves no
  // control from under the mouse.
  QSizePolicy reasonPolicy = LDisabledReason->sizePolicy();
  reasonPolicy.setRetainSizeWhenHidden(true);
  LDisabledReason->setSizePolicy(reasonPolicy);
  LDisabledReason->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  layout->addWidget(LDisabledReason);
  layout->addLayout(buttons);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setTabOrder(PageControl, RyCompaniesFrame);
  setTabOrder(RyCompaniesFrame, CBMonth);
  setTabOrder(CBMonth, EYearM);
  setTabOrder(EYearM, BSettings);
  setTabOrder(BSettings, CBBookIntoPkpir);
  setTabOrder(CBBookIntoPkpir, CBPkpirBookingMethod);
  setTabOrder(CBPkpirBookingMethod, CBBookIntoVat);
  setTabOrder(CBBookIntoVat, CBVatBookingMethod);
  setTabOrder(CBVatBookingMethod, BNext);
  setTabOrder(BNext, BCancel);
}

QWidget* TRyConversionWnd::CreateSourcePage()
{
  auto* page = MakeComponent<QWidget>(this, "TSSource");
  NoticeImage = MakeComponent<QLabel>(page, "NoticeImage");
  NoticeImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  NoticeImage->setAlignment(Qt::AlignTop);
  LNotice = MakeComponent<QLabel>(page, "LNotice");
  LNotice->setWordWrap(true);
  auto* notice = new QHBoxLayout();
  notice->addWidget(NoticeImage);
  notice->addWidget(LNotice, 1);

  GBSource = MakeComponent<QGroupBox>(page, "GBSource");
  LCompany = MakeComponent<QLabel>(GBSource, "LCompany");
  RyCompaniesFrame = new TRyCompaniesFrame(GBSource);
  RyCompaniesFrame->setMinimumWidth(320);
  LMonth = MakeComponent<QLabel>(GBSource, "LMonth");
  CBMonth = MakeComponent<QComboBox>(GBSource, "CBMonth");
  for (int i = 1; i <= 12; ++i) CBMonth->addItem(QString::number(i));
  CBMonth->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  LYear = MakeComponent<QLabel>(GBSource, "LYear");
  EYearM = MakeComponent<TYearBox>(GBSource, "EYearM");
  const Zkdataspace::TYearRange years = Zkdataspace::LedgerYears();
  EYearM->SetYears(years.First, years.Last, YearOf(Date()));
  LYear->setBuddy(EYearM);
  BSettings = MakeComponent<QPushButton>(GBSource, "BSettings");
  BSettings->setAutoDefault(false);
  BSettings->setEnabled(false);  // until SetSettingsWnd hands over a window with its page
  auto* source = new QGridLayout(GBSource);
  AddRow(source, 0, LCompany, RyCompaniesFrame);
  source->addWidget(BSettings, 0, 2);
  auto* period = new QHBoxLayout();
  period->addWidget(CBMonth);
  period->addSpacing(12);
  period->addWidget(LYear);
  period->addWidget(EYearM);
  period->addStretch(1);
  source->addWidget(LMonth, 1, 0);
  source->addLayout(period, 1, 1, 1, 2);
  source->setColumnStretch(1, 1);

  GBTarget = MakeComponent<QGroupBox>(page, "GBTarget");
  CBBookIntoPkpir = MakeCheck(GBTarget, "CBBookIntoPkpir");
  CBBookIntoPkpir->setChecked(true);
  CBPkpirBookingMethod = MakeComponent<QComboBox>(GBTarget, "CBPkpirBookingMethod");
  CBBookIntoVat = MakeCheck(GBTarget, "CBBookIntoVat");
  CBBookIntoVat->setChecked(true);
  CBVatBookingMethod = MakeComponent<QComboBox>(GBTarget, "CBVatBookingMethod");
  for (QComboBox* method : {CBPkpirBookingMethod, CBVatBookingMethod}) {
    method->addItem(QStringLiteral("1"));
    method->addItem(QStringLiteral("2"));
    method->setCurrentIndex(0);
  }
  auto* target = new QGridLayout(GBTarget);
  target->addWidget(CBBookIntoPkpir, 0, 0);
  target->addWidget(CBPkpirBookingMethod, 0, 1);
  target->addWidget(CBBookIntoVat, 1, 0);
  target->addWidget(CBVatBookingMethod, 1, 1);
  target->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(notice);
  layout->addWidget(GBSource);
  layout->addWidget(GBTarget);
  layout->addStretch(1);
  return page;
}

QWidget* TRyConversionWnd::CreateConversionPage()
{
  auto* page = MakeComponent<QWidget>(this, "TSConversion");
  GBAccounts = MakeComponent<QGroupBox>(page, "GBAccounts");
  CBVat = MakeCheck(GBAccounts, "CBVat");
  CBVatMP = MakeCheck(GBAccounts, "CBVatMP");
  CBMargin = MakeCheck(GBAccounts, "CBMargin");
  CBCrt = MakeCheck(GBAccounts, "CBCrt");
  CBReceipt = MakeCheck(GBAccounts, "CBReceipt");
  CBDaily = MakeCheck(GBAccounts, "CBDaily");
  LGeneralSalesAccount = MakeComponent<QLabel>(GBAccounts, "LGeneralSalesAccount");
  GeneralSalesAccountFrame = new TBookAccountFrame(GBAccounts);
  GeneralSalesAccountFrame->setObjectName(QStringLiteral("GeneralSalesAccountFrame"));
  LVatTransactions = MakeComponent<QLabel>(GBAccounts, "LVatTransactions");
  LDomestic = MakeComponent<QLabel>(GBAccounts, "LDomestic");
  DomesticVatQualificationFrame = new TVatQualificationFrame(GBAccounts);
  DomesticVatQualificationFrame->setObjectName(QStringLiteral("DomesticVatQualificationFrame"));
  LIC = MakeComponent<QLabel>(GBAccounts, "LIC");
  ICVatQualificationFrame = new TVatQualificationFrame(GBAccounts);
  ICVatQualificationFrame->setObjectName(QStringLiteral("ICVatQualificationFrame"));
  LExport = MakeComponent<QLabel>(GBAccounts, "LExport");
  ExportVatQualificationFrame = new TVatQualificationFrame(GBAccounts);
  ExportVatQualificationFrame->setObjectName(QStringLiteral("ExportVatQualificationFrame"));

  CBInternal = MakeCheck(GBAccounts, "CBInternal");
  LInternalAccount = MakeComponent<QLabel>(GBAccounts, "LInternalAccount");
  InternalAccountFrame = new TBookAccountFrame(GBAccounts);
  InternalAccountFrame->setObjectName(QStringLiteral("InternalAccountFrame"));
  // Internal invoices may also stay out of the ledger: a last position
  // beyond the book's columns, its text set at every showing.
  InternalAccountFrame->CBBookAccount->addItem(QString());
  LInternalVatQualification = MakeComponent<QLabel>(GBAccounts, "LInternalVatQualification");
  InternalVatQualificationFrame = new TVatQualificationFrame(GBAccounts);
  InternalVatQualificationFrame->setObjectName(QStringLiteral("InternalVatQualificationFrame"));

  CBRR = MakeCheck(GBAccounts, "CBRR");
  LRRAccount = MakeComponent<QLabel>(GBAccounts, "LRRAccount");
  RRAccountFrame = new TBookAccountFrame(GBAccounts);
  RRAccountFrame->setObjectName(QStringLiteral("RRAccountFrame"));
  LRRVatQualification = MakeComponent<QLabel>(GBAccounts, "LRRVatQualification");
  RRVatQualificationFrame = new TVatQualificationFrame(GBAccounts);
  RRVatQualificationFrame->setObjectName(QStringLiteral("RRVatQualificationFrame"));

  // Sales-type documents: their boxes in two columns, then the account and
  // the three qualifications; the internal and RR invoices below, each with
  // its own account and qualification.
  auto* grid = new QGridLayout(GBAccounts);
  int row = 0;
  grid->addWidget(CBVat, row, 0);
  grid->addWidget(CBVatMP, row++, 1);
  grid->addWidget(CBMargin, row, 0);
  grid->addWidget(CBCrt, row++, 1);
  grid->addWidget(CBReceipt, row, 0);
  grid->addWidget(CBDaily, row++, 1);
  AddRow(grid, row++, LGeneralSalesAccount, GeneralSalesAccountFrame, 1);
  grid->addWidget(LVatTransactions, row++, 1, 1, 2);
  AddRow(grid, row++, LDomestic, DomesticVatQualificationFrame, 1);
  AddRow(grid, row++, LIC, ICVatQualificationFrame, 1);
  AddRow(grid, row++, LExport, ExportVatQualificationFrame, 1);
  grid->setRowMinimumHeight(row++, 10);
  grid->addWidget(CBInternal, row++, 0, 1, 3);
  AddRow(grid, row++, LInternalAccount, InternalAccountFrame, 1);
  AddRow(grid, row++, LInternalVatQualification, InternalVatQualificationFrame, 1);
  grid->setRowMinimumHeight(row++, 10);
  grid->addWidget(CBRR, row++, 0, 1, 3);
  AddRow(grid, row++, LRRAccount, RRAccountFrame, 1);
  AddRow(grid, row++, LRRVatQualification, RRVatQualificationFrame, 1);
  grid->setColumnMinimumWidth(0, 24);
  grid->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(GBAccounts);
  layout->addStretch(1);
  return page;
}

void TRyConversionWnd::ConnectEvents()
{
  connect(BNext, &QPushButton::clicked, this, &TRyConversionWnd::BNextClick);
  connect(BCancel, &QPushButton::clicked, this, &TRyConversionWnd::BCancelClick);
  connect(BSettings, &QPushButton::clicked, this, &TRyConversionWnd::BSettingsClick);
  for (const TKindBox& box : KindBoxes) connect(this->*box.Box, &QCheckBox::clicked, this, &TRyConversionWnd::CBVatClick);
  for (QCheckBox* book : {CBBookIntoPkpir, CBBookIntoVat})
    connect(book, &QCheckBox::clicked, this, &TRyConversionWnd::CBBookIntoVatClick);
}

void TRyConversionWnd::SetSettingsWnd(TRySettingsWnd* window)
{
  FSettingsWnd = window;
  BSettings->setEnabled(FSettingsWnd != nullptr && FSettingsWnd->HasPage());
}

bool TRyConversionWnd::IsVatPayer() const
{
  const Zkdataspace::TBook* book = FMonth != nullptr ? FMonth->GetBook() : nullptr;
  return book != nullptr && static_cast<bool>(book->VatTaxable);
}

TDateTime TRyConversionWnd::GetDateFrom() const
{
  return EncodeDate(EYearM->value(), CBMonth->currentIndex() + 1, 1);
}

TDateTime TRyConversionWnd::GetDateTo() const
{
  return LastDayOfMonth(GetDateFrom());
}

std::uint32_t TRyConversionWnd::GetDocumentKinds() const
{
  std::uint32_t kinds = 0;
  for (const TKindBox& box : KindBoxes)
    if ((this->*box.Box)->isChecked()) kinds |= RyDocumentKindBit(box.Kind);
  return kinds;
}

std::uint32_t TRyConversionWnd::GetGeneralSalesAccount() const
{
  return GeneralSalesAccountFrame->GetBookAccount();
}

std::uint32_t TRyConversionWnd::GetDomesticVatQualification() const
{
  return DomesticVatQualificationFrame->GetQualification();
}

std::uint32_t TRyConversionWnd::GetICVatQualification() const
{
  return ICVatQualificationFrame->GetQualification();
}

std::uint32_t TRyConversionWnd::GetExportVatQualification() const
{
  return ExportVatQualificationFrame->GetQualification();
}

std::uint32_t TRyConversionWnd::GetInternalAccount() const
{
  if (InternalAccountFrame->CBBookAccount->currentIndex() == NoLedgerColumnIndex()) return RyNoLedgerColumn;
  return InternalAccountFrame->GetBookAccount();
}

int TRyConversionWnd::NoLedgerColumnIndex() const
{
  return InternalAccountFrame->CBBookAccount->count() - 1;
}

std::uint32_t TRyConversionWnd::GetInternalVatQualification() const
{
  return InternalVatQualificationFrame->GetQualification();
}

std::uint32_t TRyConversionWnd::GetRRAccount() const
{
  return RRAccountFrame->GetBookAccount();
}

std::uint32_t TRyConversionWnd::GetRRVatQualification() const
{
  return RRVatQualificationFrame->GetQualification();
}

void TRyConversionWnd::UpdateControls()
{
  const bool vatPayer = IsVatPayer();
  const bool sales = CBVat->isChecked() || CBVatMP->isChecked() || CBMargin->isChecked() || CBCrt->isChecked() ||
                     CBReceipt->isChecked() || CBDaily->isChecked();
  LGeneralSalesAccount->setEnabled(sales);
  GeneralSalesAccountFrame->SetEnabled(sales);
  for (QLabel* label : {LVatTransactions, LDomestic, LIC, LExport}) label->setEnabled(sales && vatPayer);
  for (TVatQualificationFrame* frame :
       {DomesticVatQualificationFrame, ICVatQualificationFrame, ExportVatQualificationFrame})
    frame->SetEnabled(sales && vatPayer);
  const bool internal = CBInternal->isChecked();
  LInternalAccount->setEnabled(internal);
  InternalAccountFrame->SetEnabled(internal);
  LInternalVatQualification->setEnabled(internal && vatPayer);
  InternalVatQualificationFrame->SetEnabled(internal && vatPayer);
  const bool rr = CBRR->isChecked();
  LRRAccount->setEnabled(rr);
  RRAccountFrame->SetEnabled(rr);
  LRRVatQualification->setEnabled(rr && vatPayer);
  RRVatQualificationFrame->SetEnabled(rr && vatPayer);
  CBPkpirBookingMethod->setEnabled(CBBookIntoPkpir->isChecked());
  CBBookIntoVat->setEnabled(vatPayer);
  CBVatBookingMethod->setEnabled(false);
  const QString reason = DisabledReason(sales || internal || rr, vatPayer);
  BNext->setEnabled(reason.isEmpty());
  BNext->setToolTip(reason);
  if (!reason.isEmpty()) LDisabledReason->setText(reason);
  LDisabledReason->setVisible(!reason.isEmpty());
}

QString TRyConversionWnd::DisabledReason(bool anyKind, bool vatPayer) const
{
  if (!anyKind) return VRT_LngStrW(ConversionMessages, "ReasonNoKind");
  if (CBBookIntoPkpir->isChecked() || (CBBookIntoVat->isChecked() && vatPayer)) return QString();
  return VRT_LngStrW(ConversionMessages, vatPayer ? "ReasonNoBook" : "ReasonNoLedger");
}

QString TRyConversionWnd::GetCompanyDirectory() const
{
  return RyCompaniesFrame->GetCompanyDirectory();
}

bool TRyConversionWnd::GetBookIntoPkpir() const
{
  return CBBookIntoPkpir->isChecked();
}

std::int32_t TRyConversionWnd::GetPkpirBookingMethod() const
{
  return CBPkpirBookingMethod->currentIndex() == 1 ? 2 : 1;
}

bool TRyConversionWnd::GetBookIntoVat() const
{
  return CBBookIntoVat->isChecked();
}

std::int32_t TRyConversionWnd::GetVatBookingMethod() const
{
  return 2;
}

void TRyConversionWnd::ReloadCompanies()
{
  RyCompaniesFrame->ReloadCompanies();
}

void TRyConversionWnd::FormShow()
{
  TBaseForm::FormShow();
  InternalAccountFrame->CBBookAccount->setItemText(NoLedgerColumnIndex(),
                                                   VRT_LngStrW(ConversionMessages, "NoLedgerColumn"));
  if (!FDefaultsSet) {
    FDefaultsSet = true;
    GeneralSalesAccountFrame->SetBookAccount(Settings()->BookItemSalesAccount());
    DomesticVatQualificationFrame->SetQualification(Settings()->BookItemSalesVatQualification());
    ICVatQualificationFrame->SetQualification(VQ::IntraCommunitySupply);
    ExportVatQualificationFrame->SetQualification(VQ::Export);
    // The cost of an internal invoice is booked from the supplier's own
    // invoice: by default it is a VAT record only.
    InternalAccountFrame->CBBookAccount->setCurrentIndex(NoLedgerColumnIndex());
    InternalVatQualificationFrame->SetQualification(VQ::ImportOfServices);
    RRAccountFrame->SetBookAccount(BA::GoodsAcquisition);
    RRVatQualificationFrame->SetQualification(VQ::OtherAcquisitions);
    const std::uint32_t kinds = Settings()->RyDocumentKinds();
    for (const TKindBox& box : KindBoxes) (this->*box.Box)->setChecked((kinds & RyDocumentKindBit(box.Kind)) != 0);
  }
  // Shown again after nothing was taken, the month chosen stays.
  if (FMonth != nullptr && !ShownAgain()) {
    if (const Zkdataspace::TBook* book = FMonth->GetBook()) {
      const auto year = static_cast<std::int32_t>(book->Year);
      const Zkdataspace::TYearRange years = Zkdataspace::LedgerYears().Including(year);
      EYearM->SetYears(years.First, years.Last, year);
    }
    CBMonth->setCurrentIndex(static_cast<std::int32_t>(FMonth->MonthNo) - 1);
  }
  if (!IsVatPayer()) CBBookIntoVat->setChecked(false);
  UpdateControls();
  if (!ShownAgain()) PageControl->setCurrentWidget(TSSource);
}

void TRyConversionWnd::BSettingsClick()
{
  if (FSettingsWnd == nullptr) return;
  if (RunModal(*FSettingsWnd) != mrOk) return;
  const bool typed = WorkChanged();
  SaveChangedSettings();
  RyCompaniesFrame->ReloadCompanies();
  // The companies read from the new folder are no typing of the user's.
  if (!typed) TakeStart();
}

void TRyConversionWnd::BNextClick()
{
  if (!DialogControls::CheckYearBoxes(this)) return;
  if (GetCompanyDirectory().isEmpty()) {
    ErrorMsg(VRT_LngStrW(ConversionMessages, "NoSiblingFolder"));
    PageControl->setCurrentWidget(TSSource);
    return;
  }
  SetModalResult(mrOk);
}

void TRyConversionWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

void TRyConversionWnd::CBVatClick()
{
  UpdateControls();
}

void TRyConversionWnd::CBBookIntoVatClick()
{
  UpdateControls();
}
