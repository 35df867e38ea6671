#include "gui/ledger/BookItemWnd.h"

#include "app/ClientCalls.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/EditChanges.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NipCheck.h"
#include "gui/framework/edit/StoredTextLimit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/BookDataSave.h"
#include "gui/ledger/BookItemHooks.h"
#include "gui/ledger/CustomerFrame.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/ledger/PartnerPicker.h"
#include "gui/ledger/StockTakingTypeFrame.h"
#include "gui/ledger/UnplacedVatLines.h"
#include "gui/ledger/VatLineQuestions.h"
#include "gui/ledger/VatRecordFrames.h"
#include "gui/framework/items/ObjectsFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/BookMonth.h"
#include "ledger/Classifiers.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/LedgerCodes.h"
#include "ledger/StockTaking.h"
#include "ledger/YearClosingStock.h"
#include "ledger/VatRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int DocumentSeqnoLength = 128;
constexpr int TextLength = 255;

// The book's first month with its year ("marzec 2018"): the book keeps the
// month its business began in, not the day.
QString FirstMonthText(const Zkdataspace::TBook& book)
{
  return DateToDisplayStr(Zkdataspace::ActivityPeriodOf(book).First, true);
}

QString ItemMessage(const char* key)
{
  return VRT_LngStrW("BOOKITEMWNDMESSAGES", key);
}

// Asks a Yes/No warning whose Yes stores the entry as it stands (a date
// outside the month of the page it is on); true when the user answered Yes.
// No is the default, so a Return pressed once too often keeps the editor
// open instead of booking the entry into the wrong month.
bool WarningAccepted(const char* key)
{
  return MsgBox(ItemMessage(key), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == mrYes;
}

// Marks a whole object for storing and writes it back.
void StoreEntryWhole(TBasicDataObject& object)
{
  TSmartColsRange columns;
  columns.Include(0);
  object.SetStoreColumns(columns);
  object.Update(false, nullptr);
}

// Stores the whole book: every month and every entry is written again, so
// the renumbered positions reach the store with the new entry.
void StoreBook(Zkdataspace::TBook& book)
{
  if (book.Months != nullptr) {
    book.Months->RenumberAllPositions();
    for (int m = 0; m < book.Months->GetCount(); ++m) {
      Zkdataspace::TBookMonth* month = book.Months->GetItem(m);
      month->Changed = true;
      if (month->Items == nullptr) continue;
      for (int i = 0; i < month->Items->GetCount(); ++i) month->Items->GetItem(i)->Changed = true;
    }
  }
  StoreEntryWhole(book);
}

}  // namespace

TBookItemWnd::TBookItemWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

TBookItemWnd::~TBookItemWnd() = default;

void TBookItemWnd::CreateComponents()
{
  LItemPos = MakeComponent<QLabel>(this, "LItemPos");
  EItemPos = MakeComponent<QLineEdit>(this, "EItemPos");
  EItemPos->setReadOnly(true);
  EItemPos->setAlignment(Qt::AlignCenter);
  EItemPos->setFocusPolicy(Qt::NoFocus);
  EItemPos->setMaximumWidth(EItemPos->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
  LEventDate = MakeComponent<QLabel>(this, "LEventDate");
  EventDateFrame = MakeComponent<TTDateFrame>(this, "EventDateFrame");
  EventDateFrame->SetEditable(true);
  LDocumentSeqno = MakeComponent<QLabel>(this, "LDocumentSeqno");
  EDocumentSeqno = MakeComponent<QLineEdit>(this, "EDocumentSeqno");
  EDocumentSeqno->setMaxLength(DocumentSeqnoLength);
  LimitToStoredText(EDocumentSeqno);
  LEventDescription = MakeComponent<QLabel>(this, "LEventDescription");
  EEventDescription = MakeComponent<QLineEdit>(this, "EEventDescription");
  EEventDescription->setMaxLength(TextLength);
  LimitToStoredText(EEventDescription);
  LBookAccount = MakeComponent<QLabel>(this, "LBookAccount");
  BookAccountFrame = new TBookAccountFrame(this);
  LAmount = MakeComponent<QLabel>(this, "LAmount");
  EAmount = MakeComponent<TMoneyEdit>(this, "EAmount");
  LFreeColumn = MakeComponent<QLabel>(this, "LFreeColumn");
  EFreeColumn = MakeComponent<TMoneyEdit>(this, "EFreeColumn");
  LRemarks = MakeComponent<QLabel>(this, "LRemarks");
  ERemarks = MakeComponent<QLineEdit>(this, "ERemarks");
  ERemarks->setMaxLength(TextLength);
  LimitToStoredText(ERemarks);
  LResearchAndDevelopmentDescription = MakeComponent<QLabel>(this, "LResearchAndDevelopmentDescription");
  EResearchAndDevelopmentDescription = MakeComponent<QLineEdit>(this, "EResearchAndDevelopmentDescription");
  EResearchAndDevelopmentDescription->setMaxLength(TextLength);
  LimitToStoredText(EResearchAndDevelopmentDescription);
  CBSelectedPartnerOnly = MakeComponent<QCheckBox>(this, "CBSelectedPartnerOnly");
  CBInvestment = MakeComponent<QCheckBox>(this, "CBInvestment");
  CBStockTaking = MakeComponent<QCheckBox>(this, "CBStockTaking");
  StockTakingTypeFrame = new TStockTakingTypeFrame(this);
  LStockTakingReason = MakeComponent<QLabel>(this, "LStockTakingReason");
  LStockTakingReason->setWordWrap(true);
  LStockTakingReason->setVisible(false);
  BProportionalTaxSettlement = MakeComponent<QPushButton>(this, "BProportionalTaxSettlement");
  GBCustomer = MakeComponent<QGroupBox>(this, "GBCustomer");
  CBUndefinedCustomer = MakeComponent<QCheckBox>(GBCustomer, "CBUndefinedCustomer");
  CustomerFrame = new TCustomerFrame(GBCustomer);
  GBVat = MakeComponent<QGroupBox>(this, "GBVat");
  CBSkipVatAccounting = MakeComponent<QCheckBox>(GBVat, "CBSkipVatAccounting");
  LVatQualification = MakeComponent<QLabel>(GBVat, "LVatQualification");
  VatQualificationFrame = new TVatQualificationFrame(GBVat);
  BSpecialVatQualifications = MakeComponent<QPushButton>(GBVat, "BSpecialVatQualifications");
  LVatSalesType = MakeComponent<QLabel>(GBVat, "LVatSalesType");
  VatSalesTypeFrame = new TVatSalesTypeFrame(GBVat);
  const auto dateFrame = [this](QLabel*& label, const char* labelName, TTDateFrame*& frame, const char* name) {
    label = MakeComponent<QLabel>(GBVat, labelName);
    frame = MakeComponent<TTDateFrame>(GBVat, name);
    frame->SetEditable(true);
    label->setBuddy(frame);
  };
  dateFrame(LVatDate, "LVatDate", VatDateFrame, "VatDateFrame");
  dateFrame(LInvoiceDate, "LInvoiceDate", InvoiceDateFrame, "InvoiceDateFrame");
  dateFrame(LReceptionDate, "LReceptionDate", ReceptionDateFrame, "ReceptionDateFrame");
  dateFrame(LDateOfSale, "LDateOfSale", DateOfSaleFrame, "DateOfSaleFrame");
  DateOfSaleFrame->SetShowClear(true);
  LVatQualification->setBuddy(VatQualificationFrame);
  LVatSalesType->setBuddy(VatSalesTypeFrame);
  GBActions = MakeComponent<QGroupBox>(this, "GBActions");
  BSaveAsTemplate = MakeComponent<QPushButton>(GBActions, "BSaveAsTemplate");
  BAddToEquipment = MakeComponent<QPushButton>(GBActions, "BAddToEquipment");
  BSave = MakeComponent<QPushButton>(this, "BSave");
  BSave->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");

  for (auto [label, buddy] : {std::pair<QLabel*, QWidget*>{LItemPos, EItemPos}, {LEventDate, EventDateFrame},
                              {LDocumentSeqno, EDocumentSeqno}, {LEventDescription, EEventDescription},
                              {LBookAccount, BookAccountFrame}, {LAmount, EAmount}, {LFreeColumn, EFreeColumn},
                              {LRemarks, ERemarks},
                              {LResearchAndDevelopmentDescription, EResearchAndDevelopmentDescription}})
    label->setBuddy(buddy);

  // Left: the entry's own values; right: customer, VAT and the side actions.
  auto* entry = new QGridLayout();
  int row = 0;
  auto* head = new QHBoxLayout();
  head->addWidget(EItemPos);
  head->addStretch(1);
  head->addWidget(LEventDate);
  head->addWidget(EventDateFrame);
  entry->addWidget(LItemPos, row, 0);
  entry->addLayout(head, row++, 1);
  entry->addWidget(LDocumentSeqno, row, 0);
  entry->addWidget(EDocumentSeqno, row++, 1);
  entry->addWidget(LEventDescription, row, 0);
  entry->addWidget(EEventDescription, row++, 1);
  entry->addWidget(LBookAccount, row, 0);
  entry->addWidget(BookAccountFrame, row++, 1);
  entry->addWidget(LAmount, row, 0);
  entry->addWidget(EAmount, row++, 1);
  entry->addWidget(LFreeColumn, row, 0);
  entry->addWidget(EFreeColumn, row++, 1);
  entry->addWidget(LRemarks, row, 0);
  entry->addWidget(ERemarks, row++, 1);
  entry->addWidget(LResearchAndDevelopmentDescription, row++, 0, 1, 2);
  entry->addWidget(EResearchAndDevelopmentDescription, row++, 0, 1, 2);
  FPartnerLayout = new QHBoxLayout();
  FPartnerLayout->addWidget(CBSelectedPartnerOnly);
  FPartnerLayout->addStretch(1);
  entry->addLayout(FPartnerLayout, row++, 0, 1, 2);
  entry->addWidget(CBInvestment, row++, 0, 1, 2);
  auto* stockTaking = new QHBoxLayout();
  stockTaking->addWidget(CBStockTaking);
  stockTaking->addWidget(StockTakingTypeFrame, 1);
  entry->addLayout(stockTaking, row++, 0, 1, 2);
  entry->addWidget(LStockTakingReason, row++, 0, 1, 2);
  auto* settlement = new QHBoxLayout();
  settlement->addWidget(BProportionalTaxSettlement);
  settlement->addStretch(1);
  entry->addLayout(settlement, row++, 0, 1, 2);
  entry->setRowStretch(row, 1);
  entry->setColumnStretch(1, 1);

  auto* customer = new QVBoxLayout(GBCustomer);
  customer->addWidget(CBUndefinedCustomer);
  customer->addWidget(CustomerFrame);
  FVatLayout = new QGridLayout(GBVat);
  FVatLayout->addWidget(CBSkipVatAccounting, 0, 0, 1, 4);
  FVatLayout->addWidget(LVatQualification, 1, 0);
  auto* qualification = new QHBoxLayout();
  qualification->addWidget(VatQualificationFrame, 1);
  qualification->addWidget(BSpecialVatQualifications);
  FVatLayout->addLayout(qualification, 1, 1, 1, 3);
  FVatLayout->addWidget(LVatSalesType, 2, 0);
  FVatLayout->addWidget(VatSalesTypeFrame, 2, 1, 1, 3);
  FVatLayout->addWidget(LVatDate, 3, 0);
  FVatLayout->addWidget(VatDateFrame, 3, 1);
  FVatLayout->addWidget(LInvoiceDate, 3, 2);
  FVatLayout->addWidget(InvoiceDateFrame, 3, 3);
  FVatLayout->addWidget(LReceptionDate, 4, 0);
  FVatLayout->addWidget(ReceptionDateFrame, 4, 1);
  FVatLayout->addWidget(LDateOfSale, 4, 2);
  FVatLayout->addWidget(DateOfSaleFrame, 4, 3);
  FVatLayout->setColumnStretch(1, 1);
  FVatLayout->setColumnStretch(3, 1);
  auto* actions = new QHBoxLayout(GBActions);
  actions->addWidget(BSaveAsTemplate);
  actions->addWidget(BAddToEquipment);
  actions->addStretch(1);
  auto* side = new QVBoxLayout();
  side->addWidget(GBCustomer);
  side->addWidget(GBVat);
  side->addWidget(GBActions);
  side->addStretch(1);

  auto* columns = new QHBoxLayout();
  columns->addLayout(entry, 1);
  columns->addLayout(side, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BSave);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const QList<QWidget*> order = {EventDateFrame->EDate, EDocumentSeqno, EEventDescription, BookAccountFrame->CBBookAccount, EAmount,
                                 EFreeColumn, ERemarks, EResearchAndDevelopmentDescription, CBSelectedPartnerOnly,
                                 CBInvestment, CBStockTaking, StockTakingTypeFrame->CBDictionary, BProportionalTaxSettlement,
                                 CBUndefinedCustomer, CustomerFrame->EName, CustomerFrame->MAddress,
                                 CustomerFrame->ENIP, CBSkipVatAccounting, VatQualificationFrame->List(),
                                 BSpecialVatQualifications, VatSalesTypeFrame->List(), VatDateFrame->EDate,
                                 InvoiceDateFrame->EDate, ReceptionDateFrame->EDate, DateOfSaleFrame->EDate,
                                 BSaveAsTemplate, BAddToEquipment, BSave,
                                 BCancel};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TBookItemWnd::ConnectEvents()
{
  BookAccountFrame->OnChange = [this](TBookAccountFrame*) { BookAccountChanged(); };
  EventDateFrame->OnChange = [this](TTDateFrame*) { EventDateChanged(); };
  VatQualificationFrame->OnChange = [this](TCodeChoiceFrame*) { VatQualificationChanged(); };
  StockTakingTypeFrame->OnChange = [this](TStaticDictionaryListFrame*) { FStockTakingTypeChosen = true; };
  connect(BSpecialVatQualifications, &QPushButton::clicked, this, &TBookItemWnd::BSpecialVatQualificationsClick);
  connect(BSave, &QPushButton::clicked, this, &TBookItemWnd::BSaveClick);
  connect(BCancel, &QPushButton::clicked, this, &TBookItemWnd::BCancelClick);
  connect(CBSelectedPartnerOnly, &QCheckBox::clicked, this, &TBookItemWnd::CBSelectedPartnerOnlyClick);
  connect(CBSkipVatAccounting, &QCheckBox::clicked, this, &TBookItemWnd::CBSelectedPartnerOnlyClick);
  connect(CBUndefinedCustomer, &QCheckBox::clicked, this, &TBookItemWnd::CBUndefinedCustomerClick);
  connect(CBStockTaking, &QCheckBox::clicked, this, &TBookItemWnd::CBStockTakingClick);
  connect(CBInvestment, &QCheckBox::clicked, this, &TBookItemWnd::CBInvestmentClick);
  connect(BSaveAsTemplate, &QPushButton::clicked, this, &TBookItemWnd::BSaveAsTemplateClick);
  connect(BAddToEquipment, &QPushButton::clicked, this, &TBookItemWnd::BAddToEquipmentClick);
  connect(BProportionalTaxSettlement, &QPushButton::clicked, this, &TBookItemWnd::BProportionalTaxSettlementClick);
}

void TBookItemWnd::SetItem(Zkdataspace::TBookItem* item) { FItem = item; }

Zkdataspace::TBook* TBookItemWnd::Book() const
{
  return FItem != nullptr ? FItem->GetBook() : nullptr;
}

bool TBookItemWnd::IsPartnership() const
{
  const Zkdataspace::TBook* book = Book();
  return book != nullptr && book->Company != nullptr && static_cast<bool>(book->Company->Partnership);
}

void TBookItemWnd::OnShellLoaded()
{
  TAsksBeforeDropping::OnShellLoaded();
  // The kinds' texts come from the language.
  StockTakingTypeFrame->Reload(true);
  if (FItem != nullptr) setWindowTitle(ItemMessage(FReadOnly ? "ReadOnlyCaption" : "Caption"));
}

void TBookItemWnd::LoadItem(bool keepCopy)
{
  if (FItem == nullptr) return;
  const Zkdataspace::TBookMonth* month = FItem->GetBookMonth();
  FReadOnly = month == nullptr || month->Status != Zkdataspace::MonthStatus::Open;
  if (keepCopy) {
    FSavedItem = std::make_unique<Zkdataspace::TBookItem>();
    FSavedItem->Assign(FItem, false);
  }
  {
    const QScopedValueRollback<bool> updating(FUpdating, true);
    const std::int32_t position = FItem->ItemPos;
    EItemPos->setText(position == 0 ? QString() : QString::number(position));
    EventDateFrame->SetDate(FItem->EventDate);
    EDocumentSeqno->setText(FItem->DocumentSeqNo.AsString());
    EEventDescription->setText(FItem->EventDescription.AsString());
    BookAccountFrame->SetBookAccount(FItem->Account);
    EAmount->SetValue(FItem->Amount);
    ERemarks->setText(FItem->Remarks.AsString());
    EFreeColumn->SetValue(FItem->FreeColumn);
    EResearchAndDevelopmentDescription->setText(FItem->ResearchDescription.AsString());
    CBSelectedPartnerOnly->setChecked(FItem->SelectedPartnerOnly && !FItem->StockTaking);
    FPartnerId = FItem->PartnerId;
    EnsurePartnersFrame();
    if (PartnersFrame != nullptr) {
      const Zkdataspace::TBook* book = Book();
      PartnersFrame->Partners = book != nullptr && book->Company != nullptr ? book->Company->Partners : nullptr;
      // Each entry shows its own partner, never the one of the entry before.
      PartnersFrame->ClearItems();
      PartnersFrame->Fill();
      if (FPartnerId != 0) PartnersFrame->SetPartnerId(FPartnerId);
    }
    CBInvestment->setChecked(FItem->Investment);
    CBStockTaking->setChecked(FItem->StockTaking);
    StockTakingTypeFrame->SetSelectedId(static_cast<std::int32_t>(static_cast<std::uint32_t>(FItem->StockTakingType)));
    // A kind left on an entry that is no stock-taking is nobody's choice.
    FStockTakingTypeChosen = FItem->StockTaking && StockTakingTypeFrame->GetSelectedId() != 0;
    ProposeStockTakingType();
    CustomerFrame->Customer = FItem->Customer;
    CustomerFrame->ObjectToControls();
    CBUndefinedCustomer->setChecked(FItem->UndefinedCustomer);
    const Zkdataspace::TVatRecord* vat = FItem->VatRecord;
    CBSkipVatAccounting->setChecked(vat != nullptr && vat->NoVatSettlement);
    if (vat != nullptr) {
      VatDateFrame->SetDate(vat->VatDate);
      VatQualificationFrame->SetQualification(vat->Qualification);
      VatSalesTypeFrame->SetSalesType(vat->SalesType);
      InvoiceDateFrame->SetDate(vat->InvoiceDate);
      ReceptionDateFrame->SetDate(vat->ReceptionDate);
      DateOfSaleFrame->SetDate(vat->SaleDate);
    }
    EnsureVatItemsFrame();
    if (VatItemsFrame != nullptr) {
      VatItemsFrame->SetObjectList(nullptr);
      if (vat != nullptr) VatItemsFrame->SetObjectList(vat->Items);
      VatItemsFrame->RefreshRows();
    }
  }
  UpdateControls();
  setWindowTitle(ItemMessage(FReadOnly ? "ReadOnlyCaption" : "Caption"));
  if (keepCopy) {
    ControlsToObject(false);
    FStart.TakeContent(FItem);
  }
}

void TBookItemWnd::UpdateControls()
{
  const std::uint32_t account = BookAccountFrame->GetBookAccount();
  const bool research = account == Zkdataspace::BookAccount::ResearchAndDevelopment;
  LResearchAndDevelopmentDescription->setEnabled(research);
  EResearchAndDevelopmentDescription->setEnabled(research);
  CBSelectedPartnerOnly->setVisible(IsPartnership());
  if (PartnersFrame != nullptr) PartnersFrame->setVisible(IsPartnership() && CBSelectedPartnerOnly->isChecked());
  CustomerFrame->SetEnabled(!CBUndefinedCustomer->isChecked());
  StockTakingTypeFrame->SetEnabled(CBStockTaking->isChecked());
  BProportionalTaxSettlement->setEnabled(Zkdataspace::IsCostAccount(account) &&
                                         static_cast<bool>(ProportionalSettlementRun()));
  const Zkdataspace::TBook* book = Book();
  GBVat->setVisible(book != nullptr && static_cast<bool>(book->VatTaxable));
  const bool settled = !CBSkipVatAccounting->isChecked();
  const std::uint32_t qualification = VatQualificationFrame->GetQualification();
  const bool purchase = settled && Zkdataspace::IsPurchaseQualification(qualification);
  const bool sale = settled && Zkdataspace::IsSalesQualification(qualification);
  LVatQualification->setEnabled(settled);
  VatQualificationFrame->SetEnabled(settled);
  LVatDate->setEnabled(settled);
  VatDateFrame->SetEnabled(settled);
  LInvoiceDate->setEnabled(settled);
  InvoiceDateFrame->SetEnabled(settled);
  if (VatItemsFrame != nullptr) VatItemsFrame->SetEnabled(settled);
  BSpecialVatQualifications->setEnabled(settled && book != nullptr && static_cast<std::uint32_t>(book->Year) > 2016 &&
                                        static_cast<bool>(LedgerHooks().EditSpecialVatMarks));
  LReceptionDate->setEnabled(purchase);
  ReceptionDateFrame->SetEnabled(purchase);
  LVatSalesType->setEnabled(purchase);
  VatSalesTypeFrame->SetEnabled(purchase);
  LDateOfSale->setEnabled(sale);
  DateOfSaleFrame->SetEnabled(sale);
  BSave->setEnabled(!FReadOnly);
  BSaveAsTemplate->setEnabled(!FReadOnly && static_cast<bool>(BookItemTemplateEdit()));
  BAddToEquipment->setEnabled(!FReadOnly && static_cast<bool>(EquipmentItemEdit()));
  ShowReadOnly();
}

void TBookItemWnd::ShowReadOnly()
{
  // The texts stay readable and can be copied; nothing takes a change.
  for (QLineEdit* edit : {EDocumentSeqno, EEventDescription, static_cast<QLineEdit*>(EAmount),
                          static_cast<QLineEdit*>(EFreeColumn), ERemarks, EResearchAndDevelopmentDescription,
                          CustomerFrame->EName, CustomerFrame->ENIP})
    edit->setReadOnly(FReadOnly);
  CustomerFrame->MAddress->setReadOnly(FReadOnly);
  // The event date has no rule of its own: its buttons come back here.
  EventDateFrame->SetEnabled(true);
  for (TTDateFrame* frame : {EventDateFrame, VatDateFrame, InvoiceDateFrame, ReceptionDateFrame, DateOfSaleFrame}) {
    frame->SetEditable(!FReadOnly);
    if (!FReadOnly) continue;
    frame->BChange->setEnabled(false);
    frame->BClear->setEnabled(false);
  }
  // The choices no other rule disables.
  for (QWidget* control : std::initializer_list<QWidget*>{BookAccountFrame, CBSelectedPartnerOnly, CBInvestment,
                                                         CBStockTaking, CBUndefinedCustomer, CBSkipVatAccounting})
    control->setEnabled(!FReadOnly);
  if (PartnersFrame != nullptr) PartnersFrame->setEnabled(!FReadOnly);
  if (!FReadOnly) return;
  // The rest follow their rules above while the entry can be changed.
  for (QWidget* control : std::initializer_list<QWidget*>{
           StockTakingTypeFrame, BProportionalTaxSettlement, CustomerFrame->SBName, CustomerFrame->SBNIP,
           VatQualificationFrame, BSpecialVatQualifications, VatSalesTypeFrame})
    control->setEnabled(false);
  // No line is added, computed, changed or deleted.
  if (VatItemsFrame != nullptr) VatItemsFrame->SetEnabled(false);
}

void TBookItemWnd::EventDateChanged()
{
  if (CBStockTaking->isChecked()) ProposeStockTakingType();
  if (CBInvestment->isChecked()) return;
  const TDateTime date = EventDateFrame->GetDate();
  for (TTDateFrame* frame : {VatDateFrame, InvoiceDateFrame, DateOfSaleFrame, ReceptionDateFrame})
    frame->SetDate(date);
}

void TBookItemWnd::VatQualificationChanged() { UpdateControls(); }

void TBookItemWnd::StoreControlsForVatItems() { ControlsToObject(false); }

void TBookItemWnd::BookAccountChanged() { UpdateControls(); }

void TBookItemWnd::EnsureVatItemsFrame()
{
  if (VatItemsFrame != nullptr || !LedgerHooks().MakeVatItemsFrame) return;
  VatItemsFrame = LedgerHooks().MakeVatItemsFrame(GBVat, [this] { StoreControlsForVatItems(); });
  if (VatItemsFrame == nullptr) return;
  VatItemsFrame->setMinimumHeight(VatItemsFrame->fontMetrics().height() * 9);
  FVatLayout->addWidget(VatItemsFrame, 5, 0, 1, 4);
  // In the tab order after the dates: the lines, then the frame's buttons.
  QWidget* previous = DateOfSaleFrame->EDate;
  QList<QWidget*> chain = {VatItemsFrame->ListView()};
  if (auto* asInBook = VatItemsFrame->findChild<QPushButton*>(QStringLiteral("BAsInBook"))) chain << asInBook;
  chain << VatItemsFrame->BAdd << BSaveAsTemplate;
  for (QWidget* next : chain) {
    setTabOrder(previous, next);
    previous = next;
  }
}

void TBookItemWnd::EnsurePartnersFrame()
{
  if (PartnersFrame != nullptr || !LedgerHooks().MakePartnerPicker) return;
  PartnersFrame = LedgerHooks().MakePartnerPicker(this);
  if (PartnersFrame == nullptr) return;
  FPartnerLayout->insertWidget(1, PartnersFrame, 1);
  setTabOrder(CBSelectedPartnerOnly, PartnersFrame);
  setTabOrder(PartnersFrame, CBInvestment);
}

TTDateFrame* TBookItemWnd::InvalidVatDate() const
{
  for (TTDateFrame* frame : {VatDateFrame, InvoiceDateFrame, ReceptionDateFrame, DateOfSaleFrame})
    if (frame->isEnabled() && !frame->IsDateValid()) return frame;
  return nullptr;
}

bool TBookItemWnd::ControlsToObject(bool validate)
{
  if (FItem == nullptr || (validate && FReadOnly)) return false;
  // An amount that is no amount stops the save before anything is written.
  if (validate && !CheckNumberEdits(this)) return false;
  // So does a VAT line whose cell holds no number (the frame names it).
  if (validate && VatItemsFrame != nullptr && FItem->VatRecord != nullptr && !VatItemsFrame->StoreRows(true))
    return false;
  Zkdataspace::TBookItem& item = *FItem;
  item.EventDate = EventDateFrame->GetDate();
  item.DocumentSeqNo = EDocumentSeqno->text().trimmed();
  item.EventDescription = EEventDescription->text().trimmed();
  // Without the checks, an amount that is no amount keeps the entry's own.
  if (EAmount->IsValid()) item.Amount = EAmount->Value();
  const std::uint32_t account = BookAccountFrame->GetBookAccount();
  item.Account = account;
  item.ResearchDescription = account == Zkdataspace::BookAccount::ResearchAndDevelopment
                                 ? EResearchAndDevelopmentDescription->text()
                                 : QString();
  item.Remarks = ERemarks->text().trimmed();
  if (EFreeColumn->IsValid()) item.FreeColumn = EFreeColumn->Value();
  if (IsPartnership()) {
    item.SelectedPartnerOnly = CBSelectedPartnerOnly->isChecked() && !CBStockTaking->isChecked();
    item.PartnerId = PartnersFrame != nullptr ? PartnersFrame->GetPartnerId() : FPartnerId;
  } else {
    item.SelectedPartnerOnly = false;
    item.PartnerId = 0u;
  }
  item.Investment = CBInvestment->isChecked();
  item.StockTaking = CBStockTaking->isChecked();
  item.StockTakingType = static_cast<std::uint32_t>(StockTakingTypeFrame->GetSelectedId());
  item.UndefinedCustomer = CBUndefinedCustomer->isChecked();
  if (item.Customer != nullptr) {
    if (!CBUndefinedCustomer->isChecked()) {
      CustomerFrame->ControlsToObject();
    } else {
      item.Customer->Name = QString();
      item.Customer->Address = QString();
      item.Customer->VatId = QString();
    }
  }
  if (item.VatRecord != nullptr) {
    Zkdataspace::TVatRecord& vat = *item.VatRecord;
    vat.NoVatSettlement = CBSkipVatAccounting->isChecked();
    if (VatItemsFrame != nullptr) VatItemsFrame->StoreRows(false);
    vat.Qualification = VatQualificationFrame->GetQualification();
    vat.VatDate = VatDateFrame->GetDate();
    vat.InvoiceDate = InvoiceDateFrame->GetDate();
    vat.ReceptionDate = ReceptionDateFrame->GetDate();
    vat.SaleDate = DateOfSaleFrame->GetDate();
    vat.SalesType = VatSalesTypeFrame->GetSalesType();
  }
  if (validate && !Validate()) return false;
  if (validate) SaveCustomer();
  return true;
}

bool TBookItemWnd::Validate()
{
  const Zkdataspace::TBookItem& item = *FItem;
  // A typed text that reads as no date left the entry's date as it was;
  // saving that silently would book a date the user does not see.
  if (!EventDateFrame->IsDateValid()) {
    ErrorMsg(ItemMessage("EventDateInvalid"));
    EventDateFrame->setFocus();
    return false;
  }
  if (TTDateFrame* date = InvalidVatDate()) {
    const QLabel* label = date == VatDateFrame         ? LVatDate
                          : date == InvoiceDateFrame   ? LInvoiceDate
                          : date == ReceptionDateFrame ? LReceptionDate
                                                       : LDateOfSale;
    ErrorMsg(LngTextWithArgs("BOOKITEMWNDMESSAGES", "VatDateInvalid", {FieldName(label)}));
    date->setFocus();
    return false;
  }
  if (!CheckDateRanges()) return false;
  if (item.StockTaking && static_cast<std::uint32_t>(item.StockTakingType) == 0) {
    ErrorMsg(ItemMessage("StockTakingTypeMissing"));
    StockTakingTypeFrame->setFocus();
    return false;
  }
  if (item.StockTaking && !ConfirmStockTakingType()) return false;
  const Zkdataspace::TBookMonth* month = item.GetBookMonth();
  const Zkdataspace::TBook* book = Book();
  const TDateTime date = item.EventDate;
  const bool inMonth = (month != nullptr && book != nullptr &&
                        MonthOf(date) == static_cast<std::int32_t>(month->MonthNo) &&
                        YearOf(date) == static_cast<std::int32_t>(book->Year)) ||
                       Zkdataspace::OpensTheYearInTheFirstMonth(item);
  // Only a date of the book's year reaches this question.
  if (!inMonth && !WarningAccepted("DateOutsideMonth")) {
    EventDateFrame->setFocus();
    return false;
  }
  const bool vatSkipped = item.VatRecord != nullptr && static_cast<bool>(item.VatRecord->NoVatSettlement);
  if (item.DocumentSeqNo.AsString().isEmpty() && !(item.Investment && vatSkipped) &&
      !KeepIncompleteMsg(ItemMessage("DocumentSeqnoMissing"))) {
    EDocumentSeqno->setFocus();
    return false;
  }
  if (item.EventDescription.AsString().isEmpty() && !KeepIncompleteMsg(ItemMessage("EventDescriptionMissing"))) {
    EEventDescription->setFocus();
    return false;
  }
  if (!item.UndefinedCustomer && item.Customer != nullptr && !item.Customer->IsIdentified() &&
      !KeepIncompleteMsg(ItemMessage("CustomerNotIdentified"))) {
    CustomerFrame->setFocus();
    return false;
  }
  // A mistyped NIP would reach the VAT registers and the JPK files.
  if (!item.UndefinedCustomer && item.Customer != nullptr &&
      !ConfirmTypedNip(CustomerFrame->ENIP, "BOOKITEMWNDMESSAGES", "SuspectNipPrompt"))
    return false;
  // The lines are asked about only while the VAT group shows them.
  if (!GBVat->isVisibleTo(this)) return true;
  if (!ConfirmVatLineAmounts(VatLinesToConfirm(item.VatRecord), VatItemsFrame)) return false;
  // A line the declarations cannot show is saved all the same; the user is
  // told, as the VAT-7 and JPK_VAT windows will tell again.
  if (item.VatRecord != nullptr) {
    const std::vector<Zkdataspace::TUnplacedVatLine> unplaced =
        Zkdataspace::UnplacedVatLines(*item.VatRecord, item.DocumentSeqNo.AsString());
    if (!unplaced.empty())
      NotifyMsg(LngTextWithArgs("BOOKITEMWNDMESSAGES", unplaced.size() == 1 ? "UnplacedLineNotice" : "UnplacedLinesNotice",
                                {UnplacedVatLineTexts(unplaced).join(u'\n'), UnplacedVatLinesAdvice()}));
  }
  return true;
}

QString TBookItemWnd::FieldName(const QLabel* label)
{
  return label->text().remove(u'&').remove(u':').trimmed();
}

bool TBookItemWnd::CheckDateRanges()
{
  const Zkdataspace::TBookItem& item = *FItem;
  const Zkdataspace::TBook* book = Book();
  const TDateTime date = item.EventDate;
  // An entry belongs to its book's year: a date of another year would be
  // booked in a month it does not belong to, and reach that year's
  // registers and files under this one.
  if (book != nullptr && (date == 0 || YearOf(date) != static_cast<std::int32_t>(book->Year))) {
    const QString year = QString::number(book->Year);
    ErrorMsg(date == 0 ? LngTextWithArgs("BOOKITEMWNDMESSAGES", "EventDateMissing", {FieldName(LEventDate), year})
                       : LngTextWithArgs("BOOKITEMWNDMESSAGES", "EventDateOutsideYear",
                                         {FieldName(LEventDate), DateToScreenStr(date), year}));
    EventDateFrame->setFocus();
    return false;
  }
  if (item.VatRecord == nullptr || !GBVat->isVisibleTo(this)) return true;
  const Zkdataspace::TVatRecord& vat = *item.VatRecord;
  const struct {
    TTDateFrame* Frame;
    const QLabel* Label;
    TDateTime Date;
  } dates[] = {{VatDateFrame, LVatDate, vat.VatDate},
               {InvoiceDateFrame, LInvoiceDate, vat.InvoiceDate},
               {ReceptionDateFrame, LReceptionDate, vat.ReceptionDate},
               {DateOfSaleFrame, LDateOfSale, vat.SaleDate}};
  for (const auto& d : dates) {
    if (!d.Frame->isEnabled() || Zkdataspace::IsVatPeriodDate(d.Date)) continue;
    ErrorMsg(LngTextWithArgs("BOOKITEMWNDMESSAGES", "VatDateOutsidePeriods",
                             {FieldName(d.Label), DateToScreenStr(d.Date),
                              DateToScreenStr(EncodeDate(Zkdataspace::FirstVatDateYear, 1, 1)),
                              DateToScreenStr(EncodeDate(Zkdataspace::LastVatDateYear, 12, 31))}));
    d.Frame->setFocus();
    return false;
  }
  return true;
}

void TBookItemWnd::SaveCustomer()
{
  Zkdataspace::TCustomer* customer = FItem->Customer;
  if (!Settings()->CustomersAutoSave() || FItem->UndefinedCustomer || customer == nullptr ||
      !customer->IsIdentified())
    return;
  // The entry keeps its own texts either way; a customer card the user
  // keeps is renamed or moved only when the user says so.
  Zkdataspace::TCustomer stored;
  if (ClientCalls::FindCustomerToRename(*customer, stored)) {
    const QString text = VRT_LngStrW(
        "BOOKITEMWNDMESSAGES", "RenameCustomerPrompt",
        VRT_StrArgsW(stored.Name.AsString(), stored.Address.AsString(), customer->Name.AsString(),
                     customer->Address.IsBlank() ? stored.Address.AsString() : customer->Address.AsString()),
        4);
    if (!CautiousConfirmMsg(text)) return;
  }
  TSmartColsRange columns;
  for (unsigned column : {202u, 203u, 204u}) columns.Include(column);
  customer->SetStoreColumns(columns);
  ClientCalls::AutoSaveCustomer(*customer);
}

void TBookItemWnd::BSaveClick() { SetModalResult(mrOk); }
void TBookItemWnd::BCancelClick() { SetModalResult(mrCancel); }

void TBookItemWnd::CBSelectedPartnerOnlyClick()
{
  if (FUpdating) return;
  if (CBStockTaking->isChecked() && CBSelectedPartnerOnly->isChecked()) {
    const QScopedValueRollback<bool> updating(FUpdating, true);
    CBStockTaking->setChecked(false);
    StockTakingTypeFrame->SetSelectedId(0);
    FStockTakingTypeChosen = false;
  }
  UpdateControls();
}

void TBookItemWnd::CBStockTakingClick()
{
  if (FUpdating) return;
  {
    const QScopedValueRollback<bool> updating(FUpdating, true);
    if (CBStockTaking->isChecked()) {
      FPartnerId = 0;
      if (PartnersFrame != nullptr) PartnersFrame->SetPartnerId(0);
      CBSelectedPartnerOnly->setChecked(false);
      ProposeStockTakingType();
    } else {
      StockTakingTypeFrame->SetSelectedId(0);
      FStockTakingTypeChosen = false;
      ProposeStockTakingType();
    }
  }
  UpdateControls();
}

Zkdataspace::TStockTakingProposal TBookItemWnd::StockTakingProposal(TDateTime date) const
{
  const Zkdataspace::TBook* book = Book();
  if (book != nullptr) return Zkdataspace::ProposeStockTaking(*book, date, FItem);
  Zkdataspace::TStockTakingProposal proposal;
  proposal.Type = Zkdataspace::ProposedStockTakingType(date, Zkdataspace::TActivityPeriod{});
  return proposal;
}

void TBookItemWnd::ProposeStockTakingType()
{
  const bool dated = CBStockTaking->isChecked() && EventDateFrame->IsDateValid();
  const TDateTime date = dated ? EventDateFrame->GetDate() : ZeroDate;
  const Zkdataspace::TStockTakingProposal proposal = dated ? StockTakingProposal(date) : Zkdataspace::TStockTakingProposal{};
  // The first month of a business begun in the book's year: the kind
  // proposed there says why, chosen or not.
  QString reason;
  const Zkdataspace::TBook* book = Book();
  const QString firstMonth = book != nullptr ? FirstMonthText(*book) : QString();
  const QString kind = StockTakingTypeText(proposal.Type);
  // A book from January does not say the business began in it: its texts
  // claim no more than its entries show.
  const bool shown = proposal.StartShownByTheBook;
  if (dated && proposal.Reason == Zkdataspace::TStockTakingReason::OpensActivity) {
    reason = LngTextWithArgs("BOOKITEMWNDMESSAGES", shown ? "StockTakingOpensActivity" : "StockTakingOpensBook",
                             {kind, firstMonth});
    if (proposal.SameDay != nullptr)
      reason += u' ' + VRT_LngStrW("BOOKITEMWNDMESSAGES", "StockTakingSameDay",
                                   proposal.SameDay->EventDescription.AsString());
  }
  if (dated && proposal.Reason == Zkdataspace::TStockTakingReason::EntryBefore)
    reason = LngTextWithArgs("BOOKITEMWNDMESSAGES", shown ? "StockTakingEntryBefore" : "StockTakingEntryBeforeInBook",
                             {kind, firstMonth, DateToScreenStr(proposal.EntryBefore->EventDate),
                              proposal.EntryBefore->EventDescription.AsString()});
  LStockTakingReason->setText(reason);
  LStockTakingReason->setVisible(!reason.isEmpty());
  if (!dated || FStockTakingTypeChosen || FReadOnly) return;
  StockTakingTypeFrame->SetSelectedId(static_cast<std::int32_t>(proposal.Type));
}

bool TBookItemWnd::ConfirmStockTakingType()
{
  const Zkdataspace::TBookItem& item = *FItem;
  const std::uint32_t kind = item.StockTakingType;
  const TDateTime date = item.EventDate;
  const Zkdataspace::TBook* book = Book();
  const Zkdataspace::TActivityPeriod activity =
      book != nullptr ? Zkdataspace::ActivityPeriodOf(*book) : Zkdataspace::TActivityPeriod{};
  const bool againstDate = Zkdataspace::StockTakingTypeContradictsDate(kind, date, activity);
  if (againstDate &&
      !KeepIncompleteMsg(LngTextWithArgs("BOOKITEMWNDMESSAGES", "StockTakingTypeAgainstDate",
                                         {DateToScreenStr(date), StockTakingTypeText(kind),
                                          StockTakingTypeText(Zkdataspace::ProposedStockTakingType(date, activity)),
                                          StockTakingTypeText(kind)}))) {
    StockTakingTypeFrame->CBDictionary->setFocus();
    return false;
  }
  // The kind the user kept against the date is not asked about again.
  if (!againstDate && !ConfirmEndBeforeYearEnd()) return false;
  // Saved during the year at the user's word: the questions of its first
  // kind no longer apply.
  if (item.StockTakingType != kind) return true;
  // The first entry of the business's first month opens it: kept during
  // the year, the book would have no opening stock-taking.
  const Zkdataspace::TStockTakingProposal proposal =
      book != nullptr ? StockTakingProposal(date) : Zkdataspace::TStockTakingProposal{};
  if (kind == Zkdataspace::StockTakingType::MidYear &&
      proposal.Reason == Zkdataspace::TStockTakingReason::OpensActivity &&
      !KeepIncompleteMsg(LngTextWithArgs(
          "BOOKITEMWNDMESSAGES", proposal.StartShownByTheBook ? "StockTakingKeptMidYear" : "StockTakingKeptMidYearInBook",
          {DateToScreenStr(date), FirstMonthText(*book), StockTakingTypeText(Zkdataspace::StockTakingType::Beginning),
           StockTakingTypeText(kind)}))) {
    StockTakingTypeFrame->CBDictionary->setFocus();
    return false;
  }
  if (book == nullptr || kind == Zkdataspace::StockTakingType::MidYear) return true;
  const std::vector<const Zkdataspace::TBookItem*> others = Zkdataspace::StockTakingsOfType(*book, kind, FItem);
  if (others.empty()) return true;
  QStringList listed;
  for (const Zkdataspace::TBookItem* other : others)
    listed << LngTextWithArgs("BOOKITEMWNDMESSAGES", "StockTakingListed",
                              {DateToScreenStr(other->EventDate), other->EventDescription.AsString(),
                               QString::fromUtf8(CurrToDisplayStr(other->GetStockTakingValue(), 2, true, false))});
  if (KeepIncompleteMsg(LngTextWithArgs("BOOKITEMWNDMESSAGES", "StockTakingTypeRepeated",
                                        {QString::number(book->Year), StockTakingTypeText(kind), listed.join(u'\n')})))
    return true;
  StockTakingTypeFrame->CBDictionary->setFocus();
  return false;
}

bool TBookItemWnd::ConfirmEndBeforeYearEnd()
{
  Zkdataspace::TBookItem& item = *FItem;
  const Zkdataspace::TBook* book = Book();
  constexpr std::uint32_t End = Zkdataspace::StockTakingType::End;
  constexpr std::uint32_t MidYear = Zkdataspace::StockTakingType::MidYear;
  const TDateTime date = DateOf(item.EventDate);
  TDateTime lastDay = ZeroDate;
  if (book == nullptr || item.StockTakingType != End || !TryEncodeDate(book->Year, 12, 31, lastDay) ||
      date == lastDay)
    return true;
  // Said once for a kind and a day: a stored entry saved again as it was
  // is not asked about.
  const Zkdataspace::TBookItem* stored = FSavedItem.get();
  if (FItem->Id != 0 && stored != nullptr && stored->StockTaking && stored->StockTakingType == End &&
      DateOf(stored->EventDate) == date)
    return true;
  const QString year = QString::number(book->Year);
  const QString endKind = StockTakingTypeText(End);
  const QString midYearKind = StockTakingTypeText(MidYear);
  const std::vector<TMsgButton> buttons{
      {IDYES, LngTextWithArgs("BOOKITEMWNDMESSAGES", "StockTakingEndKeep", {endKind})},
      {IDNO, LngTextWithArgs("BOOKITEMWNDMESSAGES", "StockTakingEndMidYear", {midYearKind})},
      {IDCANCEL, VRT_LngStrW("BOOKITEMWNDMESSAGES", "StockTakingEndBack")},
  };
  const int answer = ButtonsMsg(LngTextWithArgs("BOOKITEMWNDMESSAGES", "StockTakingEndNotLastDay",
                                                {DateToScreenStr(date), endKind, DateToScreenStr(lastDay), year,
                                                 QString::number(book->Year + 1), midYearKind}),
                                buttons, IDCANCEL, MB_ICONQUESTION | MB_DEFBUTTON1);
  if (answer == IDCANCEL) {
    StockTakingTypeFrame->CBDictionary->setFocus();
    return false;
  }
  if (answer == IDNO) {
    item.StockTakingType = MidYear;
    StockTakingTypeFrame->SetSelectedId(static_cast<std::int32_t>(MidYear));
    FStockTakingTypeChosen = true;
  }
  return true;
}

void TBookItemWnd::CBUndefinedCustomerClick() { UpdateControls(); }

void TBookItemWnd::CBInvestmentClick()
{
  if (!FUpdating) UpdateControls();
}

void TBookItemWnd::BSaveAsTemplateClick()
{
  const TBookItemTemplateEdit& edit = BookItemTemplateEdit();
  if (FReadOnly || !edit || FItem == nullptr) return;
  // The template takes the amounts shown, so they must be amounts.
  if (!CheckNumberEdits(this)) return;
  if (VatItemsFrame != nullptr && FItem->VatRecord != nullptr && !VatItemsFrame->StoreRows(true)) return;
  ControlsToObject(false);
  Zkdataspace::TBookItemTemplate itemTemplate;
  itemTemplate.AssignFromBookItem(*FItem);
  edit(*this, itemTemplate);
}

void TBookItemWnd::BAddToEquipmentClick()
{
  const TEquipmentItemEdit& edit = EquipmentItemEdit();
  if (FReadOnly || !edit || FItem == nullptr) return;
  if (!CheckNumberEdits(this)) return;
  ControlsToObject(false);
  if (Zkdataspace::IsRevenueAccount(FItem->Account) && !ConfirmMsg(ItemMessage("EquipmentFromSalesPrompt"))) return;
  if (FItem->Id == 0) {
    Zkdataspace::TBook* book = Book();
    if (book == nullptr || !ConfirmMsg(ItemMessage("StoreEntryFirstPrompt"))) return;
    // Stored as Zapisz stores it: checked, and asked about what is missing.
    if (!ControlsToObject(true)) return;
    FItem->Inserted = true;
    StoreBook(*book);
    SaveBookDataFile();
    // Cancel now gives back the stored entry.
    LoadItem(true);
  }
  Zkdataspace::EnsureEquipmentRecordStored();
  Zkdataspace::TEquipmentRecord& record = Zkdataspace::EquipmentRecord();
  record.Load(0);
  if (record.Items == nullptr) return;
  Zkdataspace::TEquipmentRecordItem* equipment = record.Items->AddNewItem();
  if (equipment == nullptr) return;
  equipment->AssignFromBookItem(*FItem);
  equipment->Inserted = true;
  if (edit(*this, *equipment)) {
    StoreEntryWhole(record);
    // The record is stored apart from the entry: it is written now, not
    // only when the entry is saved.
    SaveBookDataFile();
  } else
    record.Items->RemoveItem(equipment);
}

void TBookItemWnd::BProportionalTaxSettlementClick()
{
  const TProportionalSettlementRun& run = ProportionalSettlementRun();
  if (!run || FItem == nullptr) return;
  if (!run(*this, *FItem)) return;
  EAmount->SetValue(FItem->Amount);
  CBSkipVatAccounting->setChecked(FItem->VatRecord != nullptr && FItem->VatRecord->NoVatSettlement);
  if (VatItemsFrame != nullptr) VatItemsFrame->RefreshRows();
  if (!Zkdataspace::IsCostAccount(BookAccountFrame->GetBookAccount()))
    BookAccountFrame->SetBookAccount(Settings()->BookItemPurchaseAccount());
  if (!Zkdataspace::IsPurchaseQualification(VatQualificationFrame->GetQualification()))
    VatQualificationFrame->SetQualification(Settings()->BookItemPurchaseVatQualification());
  UpdateControls();
}

void TBookItemWnd::BSpecialVatQualificationsClick()
{
  const TSpecialVatMarksEdit& edit = LedgerHooks().EditSpecialVatMarks;
  if (!edit || FItem == nullptr || FItem->VatRecord == nullptr) return;
  Zkdataspace::TVatRecord& vat = *FItem->VatRecord;
  std::uint32_t marks = vat.SpecialQualifications;
  if (edit(*this, marks)) vat.SpecialQualifications = marks;
}

void TBookItemWnd::FormShow()
{
  TAsksBeforeDropping::FormShow();
  if (EDocumentSeqno->isEnabled()) EDocumentSeqno->setFocus();
}

void TBookItemWnd::FormCloseQuery(bool& canClose)
{
  if (ClosingWithOk()) canClose = ControlsToObject(true);
}

bool TBookItemWnd::WorkChanged()
{
  if (!FSavedItem || FItem == nullptr || FReadOnly) return false;
  ControlsToObject(false);
  return FStart.ContentChanged(FItem);
}

void TBookItemWnd::AfterDropAgreed()
{
  if (!FSavedItem || FItem == nullptr) return;
  // The rows show lines that the copy replaces.
  if (VatItemsFrame != nullptr) VatItemsFrame->SetObjectList(nullptr);
  FItem->Assign(FSavedItem.get(), false);
  FSavedItem.reset();
}

bool RunBookItem(TBookItemWnd& window, Zkdataspace::TBookItem& item)
{
  window.SetItem(&item);
  window.LoadItem(true);
  return RunModal(window) == mrOk;
}
