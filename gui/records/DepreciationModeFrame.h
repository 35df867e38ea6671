#pragma once
// The two drop-down frames of the fixed asset window: the depreciation mode
// (1 straight-line, 2 declining balance, 3 one-off) and the frequency of the
// write-offs (1 monthly, 2 quarterly, 3 yearly). Each frame holds one
// drop-down list whose items stand in code order; 0 is no choice. The owner
// hears the user's choices through OnChange; SetValue tells nobody.
// Disabling the frame disables its list, and the focus entering the frame
// goes to the list.
#include <QFrame>

#include <cstdint>
#include <functional>

class QComboBox;

class TDepreciationCodeFrame : public QFrame {
  Q_OBJECT
public:
  using TChangeEvent = std::function<void(TDepreciationCodeFrame* sender)>;

  // The chosen item's code, 0 when nothing is chosen.
  virtual std::uint32_t GetValue() const;
  // Chooses the item of the code; 0 clears the choice, codes past the last
  // item change nothing.
  virtual void SetValue(std::uint32_t code);

  TChangeEvent OnChange;

protected:
  TDepreciationCodeFrame(QWidget* parent, const char* frameName, const char* comboName);
  QComboBox* Combo() const { return FCombo; }

private:
  QComboBox* FCombo = nullptr;
};

class TDepreciationModeFrame : public TDepreciationCodeFrame {
  Q_OBJECT
public:
  explicit TDepreciationModeFrame(QWidget* parent = nullptr);
  QComboBox* CBDepreciationMode = nullptr;
};

class TDepreciationFrequencyFrame : public TDepreciationCodeFrame {
  Q_OBJECT
public:
  explicit TDepreciationFrequencyFrame(QWidget* parent = nullptr);
  QComboBox* CBDepreciationFrequency = nullptr;
};
