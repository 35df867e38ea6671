#pragma once
// TCustomerWnd: the modal editor of one customer of the customers'
// dictionary, made once at start-up and used by the customers list. A
// customer is kept only when it is identified (a NIP, or both a name and an
// address); otherwise an error box says so and the editor stays open. A
// domestic NIP that is no valid NIP (length, check digit) is kept only when
// the user confirms it.
//
// Storing (modes 1 and 3) refuses a duplicate in the dictionary (the same
// NIP, or the same name when a NIP is missing on either side) and asks
// whether to overwrite it: Yes deletes the stored duplicates and stores this
// customer, No keeps the editor open with the user's input. A new customer
// is recorded in the dictionary. After storing, the company's data file is
// written. Other store errors pass to the caller.
//
// Leaving without saving asks first when anything was typed since the
// customer was shown (TAsksBeforeDropping; No keeps the window).
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/edit/ObjectBaseWnd.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Zkdataspace {
class TCustomer;
}  // namespace Zkdataspace

class TCustomerWnd : public TAsksBeforeDropping<TObjectBaseWndEx> {
  Q_OBJECT
public:
  explicit TCustomerWnd(QWidget* parent = nullptr);

  void ObjectToControls() override;
  // Always checks, whatever `validate` says: an unidentified customer is
  // refused.
  bool ControlsToObject(bool validate) override;
  bool SaveObject() override;

  Zkdataspace::TCustomer* Customer() const;

  QLabel* LName = nullptr;
  QLineEdit* EName = nullptr;
  QLabel* LAddress = nullptr;
  QPlainTextEdit* MAddress = nullptr;
  QLabel* LNIP = nullptr;
  QLineEdit* ENIP = nullptr;

protected:
  void FormShow() override;
  // A customer opened for reading cannot keep a change: nothing to ask.
  bool WorkChanged() override;

private:
  void CreateComponents();
  // Inserts or updates the customer with the duplicate mode; false when the
  // store refused it as a duplicate.
  bool Store(std::uint32_t duplicates);
};
