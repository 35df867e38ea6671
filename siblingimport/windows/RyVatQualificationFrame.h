#pragma once
// TRyVatQualificationFrame: the drop-down with which the import window
// chooses a VAT qualification: item i stands for the code 2^i (the twelve
// codes of VatQualification), shown by the ledger's display names. A new
// frame shows the first item (domestic sale). Nothing here throws.
#include <QFrame>

#include <cstdint>

class QComboBox;

class TRyVatQualificationFrame : public QFrame {
  Q_OBJECT
public:
  explicit TRyVatQualificationFrame(QWidget* parent = nullptr);

  // 2 to the power of the chosen item; 0 when nothing is chosen.
  virtual std::uint32_t GetQualification() const;
  // 0 clears the choice; each of the twelve codes chooses its item; any
  // other value leaves the choice.
  virtual void SetQualification(std::uint32_t code);
  // The list and the frame take the value.
  void SetEnabled(bool value);
  // Fills the items anew in the active language, keeping the choice.
  void LoadItemTexts();

  QComboBox* CBVatQualification = nullptr;
};
