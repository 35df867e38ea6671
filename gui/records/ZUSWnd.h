#pragma once
// TZUSWnd: the book's contributions and taxation rules ("ZUS i PIT"): per
// month the social and health contributions paid and a tax advance fixed by
// hand, and the progressive scale or the flat rate, the tax-free amount and
// the loss of earlier years. A sole proprietorship edits the company's own
// set; in a partnership each partner has one, chosen in the picker, and what
// was typed for one partner is kept while the user switches to another.
// "liniowo" takes no tax-free amount: its box is then disabled but keeps
// its tick, stored as it stands, so that "wg skali" brings it back as it
// was. In the months grid only the cells that take input take keys.
//
// The window works on the book's company in place. Init copies the company;
// every way out but OK (Anuluj, Escape, the close box) puts that copy back,
// so nothing typed is left in memory to be stored with the book later.
// Leaving so after something was typed, for any set, asks first (No, the
// default, keeps the window and the typing); leaving it unchanged asks
// nothing. Escape in a month cell ends that cell's editing only. OK
// refuses a loss amount or a month cell that is no amount (an empty loss is
// 0), and asks before a change rewrites what the year already settled
// (ConfirmSettlement); the caller stores the book.
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/edit/EditChanges.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TContributionMonthsFrame;
class TMoneyEdit;
class TPartnersListFrame;

namespace Zkdataspace {
class TBook;
class TCompany;
class TContributions;
}  // namespace Zkdataspace

class TZUSWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TZUSWnd(QWidget* parent = nullptr);
  ~TZUSWnd() override;

  // False when a month cell or the loss holds text that is no amount
  // (nothing is taken from the rules then).
  virtual bool ControlsToContributions(Zkdataspace::TContributions* contributions);
  virtual void UpdateControls();
  virtual void ShowContributions();
  // The company's own set, or the chosen partner's in a partnership; null
  // when none is chosen.
  virtual Zkdataspace::TContributions* GetContributions() const;
  virtual void PartnerChanged();
  // Takes the copy of the book's company and shows its first set.
  virtual void Init();

  void SetBook(Zkdataspace::TBook* book) { FBook = book; }
  Zkdataspace::TBook* Book() const { return FBook; }

  QGroupBox* GroupBox1 = nullptr;
  TPartnersListFrame* PartnersListFrame = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLabel* Label1 = nullptr;
  TContributionMonthsFrame* ContributionMonthsFrame = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QLabel* LTaxMode = nullptr;
  QRadioButton* RBProgressive = nullptr;
  QRadioButton* RBFlat = nullptr;
  QCheckBox* CBExemptedIncome = nullptr;
  QCheckBox* CBIncludeLoss = nullptr;
  TMoneyEdit* ELoss = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
  // A set shown now or before was changed (only while the window edits a
  // company's copy).
  bool WorkChanged() override;
  // Every way out but OK (Anuluj, Escape, the close box) gives the company
  // back as Init found it.
  void AfterDropAgreed() override;

private:
  void CreateComponents();
  bool IsPartnership() const;
  // Whether the window edits a copy of the book's company (Init took it).
  bool EditsCopy() const;
  // Paid contributions and advances are never negative: when a set the
  // window edits holds a negative month, asks whether to keep it (No is the
  // default) and on No shows that set.
  bool ConfirmNegativeAmounts();
  // The book keeps one set of rules and contributions for the whole year:
  // a change that settles a closed month again, or a change of the rules
  // in a year with a month closed or an advance worked out, asks first,
  // naming the months whose advances change; No (the default) gives back
  // the rules and the closed months' amounts of before (what was typed for
  // later months stays) and keeps the window.
  bool ConfirmSettlement();
  void BOKClick();
  void BCancelClick();
  void RBProgressiveClick();

  Zkdataspace::TBook* FBook = nullptr;
  std::unique_ptr<Zkdataspace::TCompany> FBackup;
  Zkdataspace::TContributions* FShown = nullptr;
  std::uint32_t FShownPartnerId = 0;
  TEditStart FStart;     // what the controls showed of the set shown
  bool FEdited = false;  // a set shown before was changed
};

// The window, made once and reused.
TZUSWnd* ZUSWnd();
// Edits the book's contributions and rules modally; true after OK.
bool RunZUSWnd(TZUSWnd& window, Zkdataspace::TBook& book);
