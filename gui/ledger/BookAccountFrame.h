#pragma once
// TBookAccountFrame: the drop-down with which an editor of a ledger entry
// chooses the book account (the ledger column) of the entry's amount. The
// list positions map to the account codes 1-6 and 9 (columns 7, 8, 10-13
// and 16); codes 7 and 8 have no position. A new frame shows the first
// item (sales). OnChange is told only of the user's choice, never of
// SetBookAccount. The list takes the focus given to the frame. Nothing here
// throws.
#include <QFrame>

#include <cstdint>
#include <functional>

class QComboBox;

class TBookAccountFrame : public QFrame {
  Q_OBJECT
public:
  using TChangeEvent = std::function<void(TBookAccountFrame* sender)>;

  explicit TBookAccountFrame(QWidget* parent = nullptr);

  // The code of the chosen position; 0 when nothing is chosen.
  virtual std::uint32_t GetBookAccount() const;
  // Chooses the position of the code; a code without one leaves the choice.
  virtual void SetBookAccount(std::uint32_t account);
  // The list and the frame take the value.
  void SetEnabled(bool value);

  QComboBox* CBBookAccount = nullptr;
  TChangeEvent OnChange;

private:
  void CBBookAccountSelect();
};
