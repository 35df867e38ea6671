#pragma once
// TEmploymentTypeFrame: the employment basis of an employee's salary terms,
// one drop-down list with the labour contract (type 1) and the civil-law
// contract (type 2). OnTypeChanged is called only when the user picks an
// item, never when the owner sets the type.
#include <QFrame>

#include <cstdint>
#include <functional>

class QComboBox;

class TEmploymentTypeFrame : public QFrame {
  Q_OBJECT
public:
  explicit TEmploymentTypeFrame(QWidget* parent = nullptr);

  // 1 or 2 by the selected item; 0 without a selection.
  std::uint32_t GetType() const;
  // 0 clears the selection, 1 and 2 select their item, other values change
  // nothing.
  void SetType(std::uint32_t type);

  QComboBox* CBEmploymentType = nullptr;
  std::function<void(TEmploymentTypeFrame* sender)> OnTypeChanged;

protected:
  void focusInEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void CBEmploymentTypeSelect();
};
