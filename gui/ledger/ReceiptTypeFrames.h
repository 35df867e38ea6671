#pragma once
// The kind choosers of the receipt editors and of the receipt lists: one
// drop-down list of fixed items, each standing for a document kind. The
// list filters have "wszystkie" (kind 0) first. OnChange fires when the user
// picks an item, never when SetType selects one.
#include <QFrame>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;

class TReceiptTypeFrameBase : public QFrame {
  Q_OBJECT
public:
  using TChangeEvent = std::function<void(TReceiptTypeFrameBase* sender)>;

  // The kind of the selected item; 0 when none is selected.
  virtual std::uint32_t GetType() const;
  // Selects the kind's item; 0 without an item of its own clears the
  // selection; any other kind without an item changes nothing.
  virtual void SetType(std::uint32_t kind);
  virtual void SetEnabled(bool enabled);

  QComboBox* List = nullptr;
  TChangeEvent OnChange;

protected:
  // `kinds` holds the kind of each item, in list order.
  TReceiptTypeFrameBase(QWidget* parent, const char* frameName, const char* listName,
                        std::vector<std::uint32_t> kinds, bool firstSelected);
  void focusInEvent(QFocusEvent* event) override;

private:
  void ListSelect();
  void FrameEnter();

  std::vector<std::uint32_t> FKinds;
};

// "zakup" (1), "sprzedaż" (2).
class TInternalReceiptTypeFrame : public TReceiptTypeFrameBase {
  Q_OBJECT
public:
  explicit TInternalReceiptTypeFrame(QWidget* parent = nullptr);
};

// "wszystkie" (0), "zakup" (1), "sprzedaż" (2).
class TInternalReceiptTypeFilterFrame : public TReceiptTypeFrameBase {
  Q_OBJECT
public:
  explicit TInternalReceiptTypeFilterFrame(QWidget* parent = nullptr);
};

// Decrease art. 22p (5), decrease art. 24d (3), increase art. 24d (4).
class TCostUpdateReceiptTypeFrame : public TReceiptTypeFrameBase {
  Q_OBJECT
public:
  explicit TCostUpdateReceiptTypeFrame(QWidget* parent = nullptr);
};

// "wszystkie" (0), then the kinds 5, 3 and 4.
class TCostUpdateReceiptTypeFilterFrame : public TReceiptTypeFrameBase {
  Q_OBJECT
public:
  explicit TCostUpdateReceiptTypeFilterFrame(QWidget* parent = nullptr);
};
