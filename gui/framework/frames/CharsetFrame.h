#pragma once
// TCharsetFrame: a choice among the 27 character sets of CSV files, read and
// set as the string-conversion module's character-set numbers (Textmorf.h),
// which the CSV writers pass to its conversions. The item texts come from
// section [CHARSETFRAME]; UTF-8 is chosen at first.
//
// Every export that offers the choice makes its content under a
// TCharsetLossWatch and, before it writes, asks AcceptLoss whether texts
// that the chosen set cannot hold whole may be written with "?" in place
// of what they lose. Nothing here throws.
#include <QFrame>

class QComboBox;
class TCharsetLossWatch;

class TCharsetFrame : public QFrame {
  Q_OBJECT
public:
  explicit TCharsetFrame(QWidget* parent = nullptr);

  // The number of the chosen item; 12 (UTF-8) when none is chosen.
  virtual int GetCharset() const;
  // Chooses the item of the number; a number outside 1 to 27 changes nothing.
  virtual void SetCharset(int charset);
  // True when the watch saw no text lose a character. Otherwise asks
  // (CHARSETFRAMEMESSAGES "LossPrompt": the chosen set by its item text, the
  // first such text, their count) whether to write them so, Nie the
  // default; on Nie the choice takes the focus, for another set, and the
  // answer is false.
  virtual bool AcceptLoss(const TCharsetLossWatch& watch);

  QComboBox* CBCharset = nullptr;
};
