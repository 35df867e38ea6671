#pragma once
// TCharsetFrame: a choice among the 27 character sets of CSV files, read and
// set as the string-conversion module's character-set numbers (Textmorf.h),
// which the CSV writers pass to its conversions. The item texts come from
// section [CHARSETFRAME]; UTF-8 is chosen at first. Nothing here throws.
#include <QFrame>

class QComboBox;

class TCharsetFrame : public QFrame {
  Q_OBJECT
public:
  explicit TCharsetFrame(QWidget* parent = nullptr);

  // The number of the chosen item; 12 (UTF-8) when none is chosen.
  virtual int GetCharset() const;
  // Chooses the item of the number; a number outside 1 to 27 changes nothing.
  virtual void SetCharset(int charset);

  QComboBox* CBCharset = nullptr;
};
