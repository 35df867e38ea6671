#pragma once
// TBookItemWnd: the modal editor of one ledger entry, made once at start-up
// and reused for every entry. It edits the entry in place (the entry that
// sits in the month's list) and keeps a full copy of it (customer and VAT
// record included) to put back when the window closes any way but Save.
//
// Contract with the caller: SetItem, LoadItem(true), show modally (RunModal
// or RunBookItem). OK means the entry holds the edited values and passed the
// checks (or the user accepted the warnings); any other result means the
// entry holds its values from before. Leaving any way but Save asks first
// when anything was changed since LoadItem(true) (TAsksBeforeDropping; No
// keeps the window). An entry whose month is not open is shown read-only: every
// text read-only, every choice, side command and VAT line command
// disabled, Save too; the checks refuse it and leaving asks nothing.
//
// Save checks, in order: both amounts must be amounts (an error naming the
// field; nothing is written into the entry while one is not); the dates
// must be dates, the event date one of the book's year and the VAT dates
// of 2000-2099 (errors naming the field); a stock-taking entry needs its
// kind (error); then Yes/No questions, No the default, about a
// stock-taking whose kind says the opposite of its date (a beginning one on
// the year's or the business's last day, an end one on its first) and about
// a second beginning or end one in the book, naming those there; then
// Yes/No warnings for an event date in another month of
// the year, a missing document number (not asked for an investment
// purchase without VAT), a missing description and a customer that is
// neither identified nor undefined; last, for each VAT line whose VAT is
// more than a grosz off its net value at its rate, a question naming the
// line: recompute it from the net value, save it as typed, or go back to
// it; then for each line whose gross value is not its net value plus its
// VAT (a gross left from an earlier computation), a question that sets the
// gross to that sum or goes back to the line (VatLineQuestions.h). Last, a
// notice (no refusal) names the lines that fall in no field of the VAT-7
// and JPK_VAT of the entry's settlement period (VatLineField), with what to
// do to have them declared. An
// identified customer is copied into the customers' dictionary when the
// settings ask for it.
//
// The VAT group (shown for a book that keeps VAT) edits the entry's VAT
// record: skip flag, qualification, related sales, four dates (which follow
// the event date unless the entry is an investment purchase), special
// markings ("Więcej...") and the VAT lines. The lines frame comes from the
// ledger's hooks (MakeVatItemsFrame, made when the first entry is loaded);
// without it the lines are kept as they came. Save refuses a line whose
// cell holds no number, naming the line, and a VAT date that is no date.
// The partner of a one-partner entry is kept as loaded (cleared when the
// entry becomes a stock-taking one).
//
// Ticking "Spis z natury" proposes the kind from the event date (the first
// day of the year or of the business: the beginning; the last day: the
// end; any other day: during the year, ActivityPeriodOf; in the first month
// of a business begun in the book's year, the beginning unless another
// entry of the month is dated before it, said under the kind,
// ProposeStockTaking), and every change of the date proposes it again
// until the user chooses a kind; an entry stored with its kind keeps it. Unticking clears the kind. The side windows (template, equipment
// item, proportional settlement, special markings) are reached through
// BookItemHooks.h; their buttons are disabled while no hook is installed.
#include "foundation/DateTime.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/edit/EditChanges.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TBookAccountFrame;
class TCustomerFrame;
class TMoneyEdit;
class TObjectsFrame;
class TStockTakingTypeFrame;
class TPartnerPicker;
class QHBoxLayout;
class TTDateFrame;
class TVatQualificationFrame;
class TVatSalesTypeFrame;

namespace Zkdataspace {
class TBook;
struct TStockTakingProposal;
class TBookItem;
}  // namespace Zkdataspace

class TBookItemWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TBookItemWnd(QWidget* parent = nullptr);
  ~TBookItemWnd() override;

  // The entry edited (not owned); set before LoadItem.
  void SetItem(Zkdataspace::TBookItem* item);
  Zkdataspace::TBookItem* Item() const { return FItem; }
  // The entry's month is not open.
  bool ReadOnly() const { return FReadOnly; }

  // Writes every control into the entry; with validate refuses a read-only
  // entry and runs the save checks (false: the first that stopped).
  virtual bool ControlsToObject(bool validate);
  virtual void UpdateControls();
  // Copies the event date into the VAT dates unless the entry is an
  // investment purchase.
  virtual void VatQualificationChanged();
  virtual void EventDateChanged();
  // Writes the controls into the entry before the VAT lines frame adds a
  // line, so that it works on the amount and qualification shown.
  virtual void StoreControlsForVatItems();
  virtual void BookAccountChanged();
  // Shows the entry; with keepCopy also takes the copy put back on Cancel.
  virtual void LoadItem(bool keepCopy);

  void BSaveClick();
  void BCancelClick();
  void CBSelectedPartnerOnlyClick();
  void CBUndefinedCustomerClick();
  void CBStockTakingClick();
  void CBInvestmentClick();
  void BSaveAsTemplateClick();
  void BAddToEquipmentClick();
  void BProportionalTaxSettlementClick();
  void BSpecialVatQualificationsClick();
  Q_INVOKABLE void OnShellLoaded() override;

  QLabel* LItemPos = nullptr;
  QLineEdit* EItemPos = nullptr;
  QLabel* LEventDate = nullptr;
  TTDateFrame* EventDateFrame = nullptr;
  QLabel* LDocumentSeqno = nullptr;
  QLineEdit* EDocumentSeqno = nullptr;
  QLabel* LEventDescription = nullptr;
  QLineEdit* EEventDescription = nullptr;
  QLabel* LBookAccount = nullptr;
  TBookAccountFrame* BookAccountFrame = nullptr;
  QLabel* LAmount = nullptr;
  TMoneyEdit* EAmount = nullptr;
  QLabel* LFreeColumn = nullptr;
  TMoneyEdit* EFreeColumn = nullptr;
  QLabel* LRemarks = nullptr;
  QLineEdit* ERemarks = nullptr;
  QLabel* LResearchAndDevelopmentDescription = nullptr;
  QLineEdit* EResearchAndDevelopmentDescription = nullptr;
  QCheckBox* CBSelectedPartnerOnly = nullptr;
  QCheckBox* CBInvestment = nullptr;
  QCheckBox* CBStockTaking = nullptr;
  TStockTakingTypeFrame* StockTakingTypeFrame = nullptr;
  // Why the kind is proposed, in the first month of a business begun in the
  // book's year; hidden elsewhere.
  QLabel* LStockTakingReason = nullptr;
  QPushButton* BProportionalTaxSettlement = nullptr;
  QGroupBox* GBCustomer = nullptr;
  QCheckBox* CBUndefinedCustomer = nullptr;
  TCustomerFrame* CustomerFrame = nullptr;
  QGroupBox* GBVat = nullptr;
  QCheckBox* CBSkipVatAccounting = nullptr;
  QLabel* LVatQualification = nullptr;
  TVatQualificationFrame* VatQualificationFrame = nullptr;
  QPushButton* BSpecialVatQualifications = nullptr;
  QLabel* LVatSalesType = nullptr;
  TVatSalesTypeFrame* VatSalesTypeFrame = nullptr;
  QLabel* LVatDate = nullptr;
  TTDateFrame* VatDateFrame = nullptr;
  QLabel* LInvoiceDate = nullptr;
  TTDateFrame* InvoiceDateFrame = nullptr;
  QLabel* LReceptionDate = nullptr;
  TTDateFrame* ReceptionDateFrame = nullptr;
  QLabel* LDateOfSale = nullptr;
  TTDateFrame* DateOfSaleFrame = nullptr;
  // The VAT lines; null while no maker is installed.
  TObjectsFrame* VatItemsFrame = nullptr;
  // The partner an entry of one partner only concerns; null while no maker
  // is installed.
  TPartnerPicker* PartnersFrame = nullptr;
  QGroupBox* GBActions = nullptr;
  QPushButton* BSaveAsTemplate = nullptr;
  QPushButton* BAddToEquipment = nullptr;
  QPushButton* BSave = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
  void FormCloseQuery(bool& canClose) override;
  // The entry as the controls write it against its start; a read-only
  // entry cannot be saved, so it holds nothing to ask about.
  bool WorkChanged() override;
  // The entry gets back its values from before.
  void AfterDropAgreed() override;

  Zkdataspace::TBookItem* FItem = nullptr;  // not owned
  std::unique_ptr<Zkdataspace::TBookItem> FSavedItem;
  bool FReadOnly = false;
  bool FUpdating = false;
  // The entry as the controls wrote it when LoadItem(true) showed it.
  TEditStart FStart;

private:
  void CreateComponents();
  void ConnectEvents();
  Zkdataspace::TBook* Book() const;
  bool IsPartnership() const;
  // The save checks of ControlsToObject(true), on the values written.
  bool Validate();
  void SaveCustomer();
  // An entry of a month that is not open: every field read-only (texts
  // still selectable), every choice, side command and VAT line command
  // disabled. Runs last in UpdateControls; an open month's entry changes
  // nothing here but the texts' and dates' read-only state.
  void ShowReadOnly();
  // Makes the VAT lines frame once a maker is installed.
  void EnsureVatItemsFrame();
  // Makes the partner picker once a maker is installed.
  void EnsurePartnersFrame();
  // The first enabled VAT date frame whose text is no date; null when none.
  TTDateFrame* InvalidVatDate() const;
  // Refuses an event date outside the book's year and a VAT date (of an
  // enabled field) outside the years of the tax periods, naming the field.
  bool CheckDateRanges();
  // A label's caption as a field's name in a message.
  static QString FieldName(const QLabel* label);
  // The kind proposed for a stock-taking of the entry's book dated on the
  // day (ProposeStockTaking); the day alone without a book.
  Zkdataspace::TStockTakingProposal StockTakingProposal(TDateTime date) const;
  // Chooses the kind the event date calls for, unless the user chose one,
  // and shows why where the business's first month decides it.
  void ProposeStockTakingType();
  // The questions about a stock-taking's kind: one that says the opposite
  // of its date, an end-of-year one not made on the year's last day, one
  // kept during the year that opens the business in the book's first month,
  // and a second beginning or end one in the book (naming those there).
  // False when the user keeps the editor open.
  bool ConfirmStockTakingType();
  // An end-of-year stock-taking dated before 31 December closes the year
  // all the same, in the summary, the return and the JPK_PKPIR file as in
  // the next year's opening stock: said when its kind or day is new, with
  // the choice to save it as one during the year instead (the entry's kind
  // then changes). False when the user goes back to the editor.
  bool ConfirmEndBeforeYearEnd();

  // The partner while no picker is installed.
  std::uint32_t FPartnerId = 0;
  // The stock-taking's kind was chosen (by the user, or stored with the
  // entry): a change of the date proposes none any more.
  bool FStockTakingTypeChosen = false;
  QGridLayout* FVatLayout = nullptr;
  QHBoxLayout* FPartnerLayout = nullptr;
};

// Sets the entry, loads it with a copy for Cancel and shows the editor
// modally; true when it closed with OK.
bool RunBookItem(TBookItemWnd& window, Zkdataspace::TBookItem& item);
