/*
 * Lets a document be settled in part: the controls are read into a settlement object, which
 * computes the amounts the labels show. A change in an edit, a choice or the grid reads all the
 * controls again without checks and redraws the amounts. Init has to follow the setting of the
 * entry, because the entry's book decides whether the VAT choices can be used, and it starts a new
 * settlement each time. The confirm button runs the same reading with checks, and only that path
 * writes to the entry. FUpdating keeps the handlers quiet while Init fills the controls.
 */
#include "gui/records/ProportionalTaxSettlementWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/ledger/VatLineQuestions.h"
#include "gui/records/VatItemsFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/ProportionalTaxSettlement.h"
#include "ledger/VatRecord.h"

#include "foundation/VatRateTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

using TSettlement = Zkdataspace::TProportionalTaxSettlement;

// The window's height without the note on what the entry holds.
constexpr int SettlementWindowHeight = 520;

// A percentage settles a part of the document: from none to all of it.
const Currency SettlementPercentMaximum = Currency(100.0);

// The settlement holds shares as fractions and the edits show percentages, so 0.25 is shown as 25.
// ControlsToSettlement divides by 100 on the way back; the two must change together.
QString SettlementPercentText(double fraction)
{
  return QString::fromUtf8(FloatToDisplayStr(fraction * 100.0, -1, true, false));
}

// The mode of the first checked of the four radios; `mode` when none is.
void ReadSettlementMode(std::int32_t& mode, std::initializer_list<QRadioButton*> radios)
{
  // The position in the list is the mode's number: the third radio checked gives 2. The callers
  // must therefore list the radios in the order of the settlement's modes, and a radio added or
  // moved there changes what is computed.
  std::int32_t index = 0;
  for (QRadioButton* radio : radios) {
    if (radio->isChecked()) {
      mode = index;
      return;
    }
    ++index;
  }
}

}  // namespace

TProportionalTaxSettlementWnd::TProportionalTaxSettlementWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  // The controls must exist before their signals are connected. The choices checked at the end of
  // CreateComponents run no handler, as nothing is connected yet.
  CreateComponents();
  ConnectEvents();
  InitForm();
}

// Defined here, where the settlement's type is complete: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
TProportionalTaxSettlementWnd::~TProportionalTaxSettlementWnd() = default;

void TProportionalTaxSettlementWnd::CreateComponents()
{
  const auto value = [](QWidget* parent, const char* name) {
    auto* label = MakeComponent<QLabel>(parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for a long amount from the start, so the columns do not shift as the amounts change
    // while the user types.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("9 999 999 999,99")));
    return label;
  };
  const auto percentEdit = [](QWidget* parent, const char* name) {
    auto* edit = MakeComponent<TNumberEdit>(parent, name);
    edit->SetDecimals(2);
    edit->SetRange(Currency(0.0), SettlementPercentMaximum);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
  };

  GBSource = MakeComponent<QGroupBox>(this, "GBSource");
  LEntryHolds = MakeComponent<QLabel>(GBSource, "LEntryHolds");
  LEntryHolds->setWordWrap(true);
  // Hidden until ShowWhatTheEntryHolds finds something to name.
  LEntryHolds->hide();
  VatItemsFrame = new TVatItemsFrame(GBSource);
  VatItemsFrame->ShowAsInBook = false;
  VatItemsFrame->setMinimumHeight(150);
  auto* source = new QVBoxLayout(GBSource);
  source->addWidget(LEntryHolds);
  source->addWidget(VatItemsFrame);

  GBVat = MakeComponent<QGroupBox>(this, "GBVat");
  LUnaccountedVatTax = MakeComponent<QLabel>(GBVat, "LUnaccountedVatTax");
  LUnaccountedVatTaxAmount = value(GBVat, "LUnaccountedVatTaxAmount");
  RBVatFull = MakeComponent<QRadioButton>(GBVat, "RBVatFull");
  RBVatNone = MakeComponent<QRadioButton>(GBVat, "RBVatNone");
  RBVatFractional = MakeComponent<QRadioButton>(GBVat, "RBVatFractional");
  EVatSettledFraction = percentEdit(GBVat, "EVatSettledFraction");
  RBVatAmount = MakeComponent<QRadioButton>(GBVat, "RBVatAmount");
  EVatSettledAmount = MakeComponent<TMoneyEdit>(GBVat, "EVatSettledAmount");
  CBUnsettledVatToBook = MakeComponent<QCheckBox>(GBVat, "CBUnsettledVatToBook");
  auto* vat = new QGridLayout(GBVat);
  vat->addWidget(RBVatFull, 0, 0, 1, 2);
  vat->addWidget(RBVatNone, 1, 0, 1, 2);
  vat->addWidget(RBVatFractional, 2, 0);
  vat->addWidget(EVatSettledFraction, 2, 1);
  vat->addWidget(RBVatAmount, 3, 0);
  vat->addWidget(EVatSettledAmount, 3, 1);
  vat->addWidget(CBUnsettledVatToBook, 4, 0, 1, 2);
  vat->addWidget(LUnaccountedVatTax, 5, 0);
  vat->addWidget(LUnaccountedVatTaxAmount, 5, 1);
  vat->setRowStretch(6, 1);

  GBBook = MakeComponent<QGroupBox>(this, "GBBook");
  LBookBaseAmount = MakeComponent<QLabel>(GBBook, "LBookBaseAmount");
  LBookBaseAmountValue = value(GBBook, "LBookBaseAmountValue");
  RBBookFull = MakeComponent<QRadioButton>(GBBook, "RBBookFull");
  RBBookNone = MakeComponent<QRadioButton>(GBBook, "RBBookNone");
  RBBookFractional = MakeComponent<QRadioButton>(GBBook, "RBBookFractional");
  EBookSettledFraction = percentEdit(GBBook, "EBookSettledFraction");
  RBBookAmount = MakeComponent<QRadioButton>(GBBook, "RBBookAmount");
  EBookSettledAmount = MakeComponent<TMoneyEdit>(GBBook, "EBookSettledAmount");
  auto* book = new QGridLayout(GBBook);
  book->addWidget(LBookBaseAmount, 0, 0);
  book->addWidget(LBookBaseAmountValue, 0, 1);
  book->addWidget(RBBookFull, 1, 0, 1, 2);
  book->addWidget(RBBookNone, 2, 0, 1, 2);
  book->addWidget(RBBookFractional, 3, 0);
  book->addWidget(EBookSettledFraction, 3, 1);
  book->addWidget(RBBookAmount, 4, 0);
  book->addWidget(EBookSettledAmount, 4, 1);
  book->setRowStretch(5, 1);

  GBAccounting = MakeComponent<QGroupBox>(this, "GBAccounting");
  LAccountedVatNetAmount = MakeComponent<QLabel>(GBAccounting, "LAccountedVatNetAmount");
  LAccountedVatNetAmountValue = value(GBAccounting, "LAccountedVatNetAmountValue");
  LAccountedVatTaxAmount = MakeComponent<QLabel>(GBAccounting, "LAccountedVatTaxAmount");
  LAccountedVatTaxAmountValue = value(GBAccounting, "LAccountedVatTaxAmountValue");
  LAccountedBookAmount = MakeComponent<QLabel>(GBAccounting, "LAccountedBookAmount");
  LAccountedBookAmountValue = value(GBAccounting, "LAccountedBookAmountValue");
  auto* accounting = new QGridLayout(GBAccounting);
  accounting->addWidget(LAccountedVatNetAmount, 0, 0);
  accounting->addWidget(LAccountedVatNetAmountValue, 0, 1);
  accounting->addWidget(LAccountedVatTaxAmount, 0, 2);
  accounting->addWidget(LAccountedVatTaxAmountValue, 0, 3);
  accounting->addWidget(LAccountedBookAmount, 0, 4);
  accounting->addWidget(LAccountedBookAmountValue, 0, 5);
  accounting->setColumnStretch(6, 1);

  Panel1 = MakeComponent<QWidget>(this, "Panel1");
  Button1 = MakeComponent<QPushButton>(Panel1, "Button1");
  Button1->setDefault(true);
  Button2 = MakeComponent<QPushButton>(Panel1, "Button2");
  // Without this, Button2 would become the default button while it has the focus, and Enter would
  // cancel; now Button1 stays the default.
  Button2->setAutoDefault(false);
  auto* buttons = new QHBoxLayout(Panel1);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);

  auto* choices = new QHBoxLayout();
  choices->addWidget(GBVat, 1);
  choices->addWidget(GBBook, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GBSource, 1);
  layout->addLayout(choices);
  layout->addWidget(GBAccounting);
  layout->addWidget(Panel1);

  // Radio buttons exclude each other within one parent, so the four in GBVat and the four in
  // GBBook are two separate choices, and each needs its own first one checked.
  RBVatFull->setChecked(true);
  RBBookFull->setChecked(true);
  CBUnsettledVatToBook->setChecked(true);
  resize(640, SettlementWindowHeight);

  const QList<QWidget*> order = {VatItemsFrame->ListView(), VatItemsFrame->BAdd, RBVatFull, RBVatNone,
                                 RBVatFractional, EVatSettledFraction, RBVatAmount, EVatSettledAmount,
                                 CBUnsettledVatToBook, RBBookFull, RBBookNone, RBBookFractional,
                                 EBookSettledFraction, RBBookAmount, EBookSettledAmount, Button1, Button2};
  // Each call links one pair, so the chain holds only when the pairs are set from first to last. A
  // new control has to be put into the list at its place.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TProportionalTaxSettlementWnd::ConnectEvents()
{
  // One handler serves the four edits, because every change reads all the controls again. The
  // signal also comes when the program sets a text, which is why Init needs FUpdating.
  for (TNumberEdit* edit : std::initializer_list<TNumberEdit*>{EVatSettledFraction, EVatSettledAmount,
                                                               EBookSettledFraction, EBookSettledAmount})
    connect(edit, &QLineEdit::textChanged, this, &TProportionalTaxSettlementWnd::EVatSettledFractionChange);
  // The clicked signal comes from the user's choice and not from setChecked, so Init can set the
  // choices without running the handler. A switch between two radios also gives one call, where
  // toggled would give two.
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           RBVatFull, RBVatNone, RBVatFractional, RBVatAmount, RBBookFull, RBBookNone, RBBookFractional,
           RBBookAmount, CBUnsettledVatToBook})
    connect(button, &QAbstractButton::clicked, this, &TProportionalTaxSettlementWnd::RBVatFullClick);
  VatItemsFrame->OnObjectAdded = [this](TObjectsFrame*, TBasicDataObject*) { ValuesChanged(); };
  VatItemsFrame->OnObjectsChanged = [this](TObjectsFrame*) { ValuesChanged(); };
  VatItemsFrame->OnValueChanged = [this](TObjectsFrame*, TBasicDataObject*, int) { ValuesChanged(); };
  connect(Button1, &QPushButton::clicked, this, &TProportionalTaxSettlementWnd::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TProportionalTaxSettlementWnd::Button2Click);
}

QString TProportionalTaxSettlementWnd::Message(const char* key) const
{
  return VRT_LngStrW("PROPORTIONALTAXSETTLEMENTWNDMESSAGES", key);
}

// False also when no entry is set or the entry has no book; the VAT choices are then disabled as
// for a book without VAT.
bool TProportionalTaxSettlementWnd::BookKeepsVat() const
{
  const Zkdataspace::TBook* book = FBookItem != nullptr ? FBookItem->GetBook() : nullptr;
  return book != nullptr && static_cast<bool>(book->VatTaxable);
}

void TProportionalTaxSettlementWnd::Init()
{
  // Setting a text below runs ValuesChanged. Unguarded, the first one would read the amounts left
  // in the other edits from the last use into the new settlement, over its starting values, before
  // those are shown. The guard ends with the method, also when something throws.
  const QScopedValueRollback<bool> updating(FUpdating, true);
  // The frame works on a list inside the settlement, so it lets go of it before the next line
  // destroys the old settlement.
  VatItemsFrame->SetObjectList(nullptr);
  FSettlement = std::make_unique<TSettlement>();
  VatItemsFrame->SetObjectList(&FSettlement->GetVatItems());
  VatItemsFrame->RefreshRows();
  EVatSettledFraction->setText(SettlementPercentText(FSettlement->VatFraction));
  EVatSettledAmount->SetValue(FSettlement->VatAmountLimit);
  EBookSettledFraction->setText(SettlementPercentText(FSettlement->BookFraction));
  EBookSettledAmount->SetValue(FSettlement->BookAmountLimit);
  if (BookKeepsVat()) {
    RBVatFull->setChecked(true);
  } else {
    // A book without VAT deducts nothing, and the checked box lets the VAT not deducted raise the
    // cost. UpdateControls then disables the four radios, so the user cannot leave this mode.
    RBVatNone->setChecked(true);
    CBUnsettledVatToBook->setChecked(true);
  }
  ShowWhatTheEntryHolds();
  // The new settlement does not know the choices made above until they are read, so the reading
  // comes before the amounts are shown.
  ControlsToSettlement(false);
  ShowValues();
  UpdateControls();
}

void TProportionalTaxSettlementWnd::ShowWhatTheEntryHolds()
{
  // The entry keeps what a settlement wrote into it (its amount and VAT
  // lines), not the document's values and the shares it was made of: those
  // are named, so the user sees what "Rozlicz" will replace.
  QStringList lines;
  const Zkdataspace::TVatRecord* record = FBookItem != nullptr ? FBookItem->VatRecord : nullptr;
  if (record != nullptr && record->Items != nullptr && !record->NoVatSettlement) {
    for (int i = 0; i < record->Items->GetCount(); ++i) {
      const Zkdataspace::TVatItem* line = record->Items->GetItem(i);
      // Deleted lines stay in the list and are passed over. The number shown comes from the lines
      // already named, so with the second of three deleted the others are still 1 and 2.
      if (line == nullptr || line->Deleted) continue;
      lines << LngTextWithArgs("PROPORTIONALTAXSETTLEMENTWNDMESSAGES", "EntryHoldsLine",
                               {QString::number(lines.size() + 1), MoneyText(line->Net),
                                QString::fromUtf8(VatRateToStr(line->Rate, true, true)), MoneyText(line->Vat),
                                MoneyText(line->Gross)});
    }
  }
  // An entry with the id 0 gets no note, whatever lines it has. A record marked NoVatSettlement
  // gets one although no line was collected, and the text then says that it holds no VAT.
  const bool settledBefore = FBookItem != nullptr && FBookItem->Id != 0 &&
                             (!lines.isEmpty() || (record != nullptr && record->NoVatSettlement));
  LEntryHolds->setVisible(settledBefore);
  if (!settledBefore) {
    LEntryHolds->clear();
    // The window is reused, so the height an earlier note added has to be taken back.
    resize(width(), SettlementWindowHeight);
    return;
  }
  const QString vat = lines.isEmpty() ? Message("EntryHoldsNoVat") : lines.join(QStringLiteral("; "));
  LEntryHolds->setText(
      LngTextWithArgs("PROPORTIONALTAXSETTLEMENTWNDMESSAGES", "EntryHolds", {MoneyText(FBookItem->Amount), vat}));
  // The note takes its lines above the grid, which keeps its own height.
  const int margins = GBSource->layout()->contentsMargins().left() + GBSource->layout()->contentsMargins().right();
  // A wrapped label's height depends on its width, which is estimated here from the window's: at
  // 640 wide with side margins of 9 and 9, `margins` is 18 and the label is measured at 580. The
  // note's height is added to the fixed base height, not to the current one, so repeated calls do
  // not make the window grow.
  resize(width(), SettlementWindowHeight + LEntryHolds->heightForWidth(width() - 2 * margins - 24) +
                      GBSource->layout()->spacing());
}

// Without `validate` it takes over whatever can be read and asks nothing, which suits a call on
// each keystroke. With it, true means that all checks passed and the entry, if one is set, was
// rewritten.
bool TProportionalTaxSettlementWnd::ControlsToSettlement(bool validate)
{
  if (!FSettlement) return false;
  TSettlement& settlement = *FSettlement;
  // The grid goes first, as the amounts rest on its lines. When it refuses, the edits and choices
  // are not read and the settlement keeps their former values.
  if (!VatItemsFrame->StoreRows(validate)) return false;
  // The edits in use must hold numbers; one that does not keeps the value
  // read last.
  if (validate && !CheckNumberEdits(this)) return false;
  // A typed 25 becomes 0.25. The value is read even when another choice is checked, so it is ready
  // when the user switches to the percentage.
  if (EVatSettledFraction->IsValid()) settlement.VatFraction = EVatSettledFraction->Value().ToDouble() / 100.0;
  if (EVatSettledAmount->IsValid()) settlement.VatAmountLimit = EVatSettledAmount->Value();
  if (EBookSettledFraction->IsValid()) settlement.BookFraction = EBookSettledFraction->Value().ToDouble() / 100.0;
  if (EBookSettledAmount->IsValid()) settlement.BookAmountLimit = EBookSettledAmount->Value();
  ReadSettlementMode(settlement.VatMode, {RBVatFull, RBVatNone, RBVatFractional, RBVatAmount});
  settlement.UnsettledVatRaisesCosts = CBUnsettledVatToBook->isChecked();
  ReadSettlementMode(settlement.BookMode, {RBBookFull, RBBookNone, RBBookFractional, RBBookAmount});
  // Everything below may show a message or change the entry, so a plain recalculation has to leave
  // here.
  if (!validate) return true;
  if (settlement.GetVatItems().GetActiveCount() == 0) {
    ErrorMsg(Message("NoSourceValues"));
    return false;
  }
  // The document's lines are asked about as a save asks about an entry's.
  if (!ConfirmVatLineAmounts(VatLinesToConfirm(settlement.GetVatItems()), VatItemsFrame)) {
    // The amounts are shown again whether the lines were confirmed or not, so the labels match the
    // settlement after the questions.
    ShowValues();
    return false;
  }
  ShowValues();
  // Both ends are allowed, so 0 and 100 percent pass and 120 percent, 1.2, does not. The share is
  // tested only in the mode that uses it; one left over under another choice does not stop the
  // user.
  const auto outside = [](double fraction) { return fraction < 0.0 || fraction > 1.0; };
  if (settlement.VatMode == TSettlement::Proportional && outside(settlement.VatFraction)) {
    ErrorMsg(Message("VatFractionRange"));
    // A disabled edit cannot take the focus.
    if (EVatSettledFraction->isEnabled()) EVatSettledFraction->setFocus();
    return false;
  }
  if (settlement.BookMode == TSettlement::Proportional && outside(settlement.BookFraction)) {
    ErrorMsg(Message("BookFractionRange"));
    if (EBookSettledFraction->isEnabled()) EBookSettledFraction->setFocus();
    return false;
  }
  // The entry is written last, so a refusal at any step above leaves it as it was.
  if (FBookItem != nullptr) settlement.ApplyToBookItem(*FBookItem);
  return true;
}

// Takes the amounts from the settlement, not from the controls, so a change in a control shows
// only after ControlsToSettlement has read it.
void TProportionalTaxSettlementWnd::ShowValues()
{
  if (!FSettlement) return;
  const TSettlement& settlement = *FSettlement;
  LAccountedVatTaxAmountValue->setText(MoneyText(settlement.GetSettledVat()));
  LAccountedVatNetAmountValue->setText(MoneyText(settlement.GetSettledNet()));
  LUnaccountedVatTaxAmount->setText(MoneyText(settlement.GetUnsettledVat()));
  LBookBaseAmountValue->setText(MoneyText(settlement.GetBookBaseAmount()));
  LAccountedBookAmountValue->setText(MoneyText(settlement.GetBookSettledAmount()));
}

// An edit is open only while its own radio is checked. The VAT side also needs a book that keeps
// VAT; the ledger side does not.
void TProportionalTaxSettlementWnd::UpdateControls()
{
  const bool vat = BookKeepsVat();
  for (QRadioButton* radio : {RBVatFull, RBVatNone, RBVatFractional, RBVatAmount}) radio->setEnabled(vat);
  EVatSettledFraction->setEnabled(vat && RBVatFractional->isChecked());
  EVatSettledAmount->setEnabled(vat && RBVatAmount->isChecked());
  EBookSettledFraction->setEnabled(RBBookFractional->isChecked());
  EBookSettledAmount->setEnabled(RBBookAmount->isChecked());
}

// Both results of the reading are accepted: when the grid refuses its rows, the amounts follow
// from what the settlement still holds.
void TProportionalTaxSettlementWnd::ValuesChanged()
{
  if (FUpdating) return;
  ControlsToSettlement(false);
  ShowValues();
}

void TProportionalTaxSettlementWnd::EVatSettledFractionChange() { ValuesChanged(); }

// Serves the eight radios and the check box. The choice decides which edits are open, so unlike a
// change of text it also needs UpdateControls.
void TProportionalTaxSettlementWnd::RBVatFullClick()
{
  if (FUpdating) return;
  ValuesChanged();
  UpdateControls();
}

void TProportionalTaxSettlementWnd::Button1Click()
{
  // After a refusal no result is set, so the window stays open for the user to correct the values.
  if (ControlsToSettlement(true)) SetModalResult(mrOk);
}

void TProportionalTaxSettlementWnd::Button2Click() { SetModalResult(mrCancel); }
