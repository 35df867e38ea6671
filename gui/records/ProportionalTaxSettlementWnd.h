#pragma once
// TProportionalTaxSettlementWnd: settles a purchase document only in part.
// The user types the document's VAT lines, chooses how much of the VAT is
// deducted (all, none, a percentage, up to an amount) and how much of the
// value goes into the ledger (the same four, with the VAT not deducted
// raising the cost when asked), sees the resulting amounts after every
// change, and "Rozlicz" rewrites the entry: its amount becomes the ledger
// amount and its VAT lines the deducted values spread over the document's
// rates. The computation is the settlement object's; the window only moves
// values between it and the controls.
//
// Made once and reused: the caller sets the entry, calls Init and shows it
// modally; mrOk means the entry was rewritten, anything else leaves it as it
// was. A percentage outside 0 to 100 is marked invalid in its edit as it is
// typed. "Rozlicz" refuses a grid without lines and a cell or an edit whose
// text is no number or out of its range (naming it). An edit holding no
// valid number never counts in the amounts shown: they keep the value read
// last. Before "Rozlicz" uses the lines they go through the questions an
// entry's save asks (VatLineQuestions): no line with a VAT its rate cannot
// bear is settled. Opened on a stored entry that holds VAT lines, the window
// names them and the entry's amount above the grid: the entry keeps what a
// settlement wrote, not the document's values or the shares chosen, so
// those cannot be shown again.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMoneyEdit;
class TNumberEdit;
class TVatItemsFrame;

namespace Zkdataspace {
class TBookItem;
class TProportionalTaxSettlement;
}  // namespace Zkdataspace

class TProportionalTaxSettlementWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TProportionalTaxSettlementWnd(QWidget* parent = nullptr);
  ~TProportionalTaxSettlementWnd() override;

  // The entry "Rozlicz" rewrites (not owned); set before Init.
  void SetBookItem(Zkdataspace::TBookItem* item) { FBookItem = item; }
  Zkdataspace::TProportionalTaxSettlement* Settlement() const { return FSettlement.get(); }

  virtual void UpdateControls();
  // Reads the controls into the settlement; with validate checks them and
  // applies the settlement to the entry.
  virtual bool ControlsToSettlement(bool validate);
  virtual void ShowValues();
  virtual void Init();

  void EVatSettledFractionChange();
  void RBVatFullClick();
  void Button1Click();
  void Button2Click();

  QGroupBox* GBSource = nullptr;
  // What the entry holds now, shown when the window opens on a stored
  // entry with VAT lines (or with its VAT not settled).
  QLabel* LEntryHolds = nullptr;
  TVatItemsFrame* VatItemsFrame = nullptr;
  QGroupBox* GBVat = nullptr;
  QLabel* LUnaccountedVatTax = nullptr;
  QLabel* LUnaccountedVatTaxAmount = nullptr;
  QRadioButton* RBVatFull = nullptr;
  QRadioButton* RBVatNone = nullptr;
  QRadioButton* RBVatFractional = nullptr;
  TNumberEdit* EVatSettledFraction = nullptr;
  QRadioButton* RBVatAmount = nullptr;
  TMoneyEdit* EVatSettledAmount = nullptr;
  QCheckBox* CBUnsettledVatToBook = nullptr;
  QGroupBox* GBBook = nullptr;
  QLabel* LBookBaseAmount = nullptr;
  QLabel* LBookBaseAmountValue = nullptr;
  QRadioButton* RBBookFull = nullptr;
  QRadioButton* RBBookNone = nullptr;
  QRadioButton* RBBookFractional = nullptr;
  TNumberEdit* EBookSettledFraction = nullptr;
  QRadioButton* RBBookAmount = nullptr;
  TMoneyEdit* EBookSettledAmount = nullptr;
  QGroupBox* GBAccounting = nullptr;
  QLabel* LAccountedVatNetAmount = nullptr;
  QLabel* LAccountedVatNetAmountValue = nullptr;
  QLabel* LAccountedVatTaxAmount = nullptr;
  QLabel* LAccountedVatTaxAmountValue = nullptr;
  QLabel* LAccountedBookAmount = nullptr;
  QLabel* LAccountedBookAmountValue = nullptr;
  QWidget* Panel1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

private:
  void CreateComponents();
  void ConnectEvents();
  bool BookKeepsVat() const;
  void ShowWhatTheEntryHolds();
  // The values changed: read them and show the amounts.
  void ValuesChanged();
  QString Message(const char* key) const;

  std::unique_ptr<Zkdataspace::TProportionalTaxSettlement> FSettlement;
  Zkdataspace::TBookItem* FBookItem = nullptr;
  bool FUpdating = false;
};
