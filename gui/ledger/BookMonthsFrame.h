#pragma once
// TBookMonthsFrame: the month chooser of the book window. One drop-down
// list of the book's twelve months, each drawn with its name at the left
// and its status ("[otwarty]", "[zakończony]" ...) at the right; choosing a
// month calls OnMonthSelected.
#include <QFrame>

#include <cstdint>
#include <functional>

class QComboBox;

namespace Zkdataspace {
class TBookMonth;
class TBookMonthsList;
}  // namespace Zkdataspace

class TBookMonthsFrame : public QFrame {
  Q_OBJECT
public:
  using TNotifyEvent = std::function<void(TBookMonthsFrame* sender)>;

  explicit TBookMonthsFrame(QWidget* parent = nullptr);

  // Rebuilds the list from FMonths in list order and selects the month with
  // the number (1-12; the first month for any other number).
  virtual void FillMonths(std::int32_t month);
  // The month of the selected item; null when none is selected.
  Zkdataspace::TBookMonth* GetSelectedMonth() const;
  void CBMonthsSelect();

  // The status text of a month status ("???" for an unknown one).
  static QString StatusText(std::uint32_t status);

  QComboBox* CBMonths = nullptr;
  Zkdataspace::TBookMonthsList* FMonths = nullptr;  // not owned
  TNotifyEvent OnMonthSelected;
};
