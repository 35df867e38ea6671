#pragma once
// The choosers of a VAT record's codes in the entry editors: the VAT
// qualification (TVatQualificationFrame: list position i is the code 2 to
// the power i, twelve codes from domestic sale to "other") and the sales a
// purchase serves (TVatSalesTypeFrame: positions 0-2 are the codes 1-3,
// taxed, exempt, mixed). Each is a fixed drop-down list that takes the
// focus given to the frame; the first item is chosen at creation. Code 0
// clears the choice, a code without a position leaves it. OnChange is told
// only of the user's choice, never of a setter. Nothing here throws.
#include <QFrame>

#include <cstdint>
#include <functional>

class QComboBox;

class TCodeChoiceFrame : public QFrame {
  Q_OBJECT
public:
  using TChangeEvent = std::function<void(TCodeChoiceFrame* sender)>;

  // The list and the frame take the value.
  void SetEnabled(bool value);

  QComboBox* List() const { return FList; }
  TChangeEvent OnChange;

protected:
  TCodeChoiceFrame(QWidget* parent, const char* name, const char* listName, int itemCount, int dropDownLines);
  // The chosen position; -1 when none.
  int Position() const;
  // -1 clears the choice.
  void SetPosition(int position);

private:
  void ListSelect();

  QComboBox* FList = nullptr;
};

class TVatQualificationFrame : public TCodeChoiceFrame {
  Q_OBJECT
public:
  explicit TVatQualificationFrame(QWidget* parent = nullptr);

  virtual std::uint32_t GetQualification() const;
  virtual void SetQualification(std::uint32_t code);

  QComboBox* CBVatQualification = nullptr;
};

class TVatSalesTypeFrame : public TCodeChoiceFrame {
  Q_OBJECT
public:
  explicit TVatSalesTypeFrame(QWidget* parent = nullptr);

  virtual std::uint32_t GetSalesType() const;
  virtual void SetSalesType(std::uint32_t code);

  QComboBox* CBVatSalesType = nullptr;
};
