#pragma once
// TCustomerFrame: the customer block of the entry editors: name, address and
// NIP of the customer object the editor hands over (not owned), with two
// buttons that pick a stored customer by name or by NIP. Picking goes
// through the installed customer pick (CustomerPick); while none is
// installed the two buttons are disabled. The name field takes the focus
// given to the frame. Nothing here throws.
#include "gui/ledger/LedgerHooks.h"

#include <QFrame>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace Zkdataspace {
class TCustomer;
}  // namespace Zkdataspace

// The customer pick of the ledger's hook set (LedgerHooks().PickCustomer).
const TCustomerPick& CustomerPick();

class TCustomerFrame : public QFrame {
  Q_OBJECT
public:
  using TChangeEvent = std::function<void(TCustomerFrame* sender)>;

  explicit TCustomerFrame(QWidget* parent = nullptr);

  // Picks a stored customer into Customer (its values only; Customer keeps
  // its identity), shows it and tells OnChange. Cancel changes nothing.
  virtual void PickCustomer(std::uint32_t searchColumn);
  // Enables the pick buttons while a customer pick is installed.
  virtual void UpdateControls();
  // Shows Customer's name, address and NIP; nothing without a customer.
  virtual void ObjectToControls();
  // Writes the three trimmed texts into Customer; no checks.
  virtual void ControlsToObject();
  // Every control, then the frame, takes the value.
  void SetEnabled(bool value);

  Zkdataspace::TCustomer* Customer = nullptr;  // not owned
  TChangeEvent OnChange;

  QLabel* LName = nullptr;
  QLineEdit* EName = nullptr;
  QToolButton* SBName = nullptr;
  QLabel* LAddress = nullptr;
  QPlainTextEdit* MAddress = nullptr;
  QLabel* LNIP = nullptr;
  QLineEdit* ENIP = nullptr;
  QToolButton* SBNIP = nullptr;

private:
  void SBNameClick();
  void SBNIPClick();
};
