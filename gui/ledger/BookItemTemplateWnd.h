#pragma once
// TBookItemTemplateWnd: the modal editor of one entry template, made once at
// start-up. It edits the template's name and the values of its own entry
// that a template carries: description, amount, book account, research
// description, remarks, customer (or the undefined-customer mark) and the
// VAT record's skip mark, qualification, sales type, special marks and VAT
// lines (the lines frame comes from the ledger's hooks, MakeVatItemsFrame;
// without it the lines are kept as they came). Four pages: "Szablon",
// "Księgowanie", "Kontrahent", "VAT".
//
// A template needs a name: without one the editor says so on the first page
// and stays open. The research description is kept only for account 9; an
// undefined customer is stored with empty values. An amount that is no
// amount, or a VAT line's cell that holds no number, is refused with a
// message naming the field (or the line), before anything is written. A
// VAT line whose VAT is off its rate, or whose gross is not net + VAT, is
// asked about as in the entry editor (VatLineQuestions.h), so that a
// template hands on whole lines. Opened by the templates list (new, open, clone) and by the
// entry editor's "save as template", which hands over a new template
// (RunNewBookItemTemplate). Store errors pass to the caller.
//
// Leaving without saving asks first when anything was typed since the
// template was shown, or its VAT lines or marks were changed
// (TAsksBeforeDropping; No keeps the window).
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/edit/EditChanges.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "gui/ledger/LedgerHooks.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TBookAccountFrame;
class TCustomerFrame;
class TMoneyEdit;
class TObjectsFrame;
class TVatQualificationFrame;
class TVatSalesTypeFrame;

namespace Zkdataspace {
class TBookItemTemplate;
}  // namespace Zkdataspace

// The special VAT marks edit of the ledger's hook set
// (LedgerHooks().EditSpecialVatMarks), installed by the window that knows
// the marks; while none is, "Więcej..." is disabled.
const TSpecialVatMarksEdit& SpecialVatMarksEdit();

class TBookItemTemplateWnd : public TAsksBeforeDropping<TObjectBaseWndEx> {
  Q_OBJECT
public:
  explicit TBookItemTemplateWnd(QWidget* parent = nullptr);

  void ObjectToControls() override;
  // Writes every control; with validate refuses a template without a name.
  bool ControlsToObject(bool validate) override;
  virtual void UpdateControls();

  Zkdataspace::TBookItemTemplate* Template() const;

  void CBUndefinedCustomerClick();
  void CBSkipVatAccountingClick();
  void BSpecialVatQualificationsClick();

  QTabWidget* PageControl = nullptr;
  QWidget* TSTemplate = nullptr;
  QWidget* TSBooking = nullptr;
  QWidget* TSCustomer = nullptr;
  QWidget* TSVat = nullptr;
  QLabel* LTemplateName = nullptr;
  QLineEdit* ETemplateName = nullptr;
  QLabel* LEventDescription = nullptr;
  QLineEdit* EEventDescription = nullptr;
  QLabel* LAmount = nullptr;
  TMoneyEdit* EAmount = nullptr;
  QLabel* LBookAccount = nullptr;
  TBookAccountFrame* BookAccountFrame = nullptr;
  QLabel* LResearchAndDevelopmentDescription = nullptr;
  QLineEdit* EResearchAndDevelopmentDescription = nullptr;
  QLabel* LRemarks = nullptr;
  QLineEdit* ERemarks = nullptr;
  QCheckBox* CBUndefinedCustomer = nullptr;
  TCustomerFrame* CustomerFrame = nullptr;
  QCheckBox* CBSkipVatAccounting = nullptr;
  QLabel* LVatQualification = nullptr;
  TVatQualificationFrame* VatQualificationFrame = nullptr;
  QPushButton* BSpecialVatQualifications = nullptr;
  QLabel* LVatSalesType = nullptr;
  TVatSalesTypeFrame* VatSalesTypeFrame = nullptr;
  // The VAT lines; null while no maker is installed.
  TObjectsFrame* VatItemsFrame = nullptr;

protected:
  void FormShow() override;
  // Typed text shows in the controls; the VAT lines and the special marks
  // are changed in the template itself. A template opened for reading
  // keeps no change: nothing to ask.
  bool WorkChanged() override;

private:
  TEditStart FStart;  // what the template held when shown

  void CreateComponents();
  QWidget* MakePage(QWidget*& page, const char* name);
  // Makes the VAT lines frame once a maker is installed.
  void EnsureVatItemsFrame();
};

// Shows the editor on a new template handed over by the caller; the editor
// stores it when the user confirms.
void RunNewBookItemTemplate(TBookItemTemplateWnd& window, Zkdataspace::TBookItemTemplate& itemTemplate);
