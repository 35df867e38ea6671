#pragma once
// TTDateFrame: one date shown as text in the user's short date format,
// changed through the calendar window or, when the owner allows it, by
// typing; an optional button clears it. FDate counts days since 1899-12-30;
// 0 means no date. The owner reads the date with GetDate and hears the
// user's changes through OnChange; SetDate and the clear button tell nobody.
//
// Typed text that is no date leaves FDate as it was and marks the date
// invalid (IsDateValid false, the text shown in the error colour), so an
// owner never takes a mistyped date for a real one or for no date; empty
// text is no date. An owner may limit the dates a person can mean
// (SetRange): a date typed or picked outside is marked invalid the same way.
// The calendar is the shared CalendarWnd, or a window of the frame's own
// while none was made. It opens on the date the field holds, on today for
// no date; over text the field does not take, on the typed month while the
// range has days in it, else on today, and there only a day picked is
// written: its OK without a pick leaves the field as it was. Nothing here
// throws.
#include "foundation/DateTime.h"

#include <QFrame>

#include <functional>

class QLineEdit;
class QToolButton;

class TTDateFrame : public QFrame {
  Q_OBJECT
public:
  using TChangeEvent = std::function<void(TTDateFrame* sender)>;

  explicit TTDateFrame(QWidget* parent = nullptr);

  // Shows the date (nothing for 0) without telling OnChange.
  virtual void SetDate(TDateTime date);
  // Typing into the date allowed or not.
  virtual void SetEditable(bool value);
  virtual void ArrangeControls();
  virtual void SetShowClear(bool value);
  // The frame and its three controls take the value.
  virtual void SetEnabled(bool value);
  // Dates from `first` to `last` (whole days) are valid; `last` 0 means
  // today, as the clock says when the date is typed or picked. No date (0)
  // stays valid. Without a range every date is.
  void SetRange(TDateTime first, TDateTime last);

  TDateTime GetDate() const { return FDate; }
  bool IsEditable() const { return FEditable; }
  // False while typed text reads as no date.
  bool IsDateValid() const { return FDateValid; }
  // The message for typed text that is no date, naming the field; empty
  // while the date is valid.
  QString ErrorText() const;

  QLineEdit* EDate = nullptr;
  QToolButton* BChange = nullptr;
  QToolButton* BClear = nullptr;
  TChangeEvent OnChange;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void EDateChange();
  void BChangeClick();
  void BClearClick();
  void ShowValidity();
  bool InRange(TDateTime date) const;
  TDateTime LastInRange() const;
  // The day the calendar opens on over text the field does not take.
  TDateTime CalendarStart() const;

  TDateTime FDate;
  bool FRanged = false;
  TDateTime FFirst = 0;
  TDateTime FLast = 0;
  bool FOutOfRange = false;  // the invalid date is a date outside the range
  bool FEditable = false;
  bool FSettingDate = false;
  bool FShowClear = false;
  bool FDateValid = true;
};

// A person's birth date: from 1 January 1900 to today.
void LimitToBirthDates(TTDateFrame& frame);

// The first enabled, editable date frame of `owner` whose typed text is no
// date: its tab page is brought up, an error names the field and the text,
// the focus goes to it and the answer is false. True when every typed date
// reads as a date (or is empty).
bool CheckDateFrames(QWidget* owner);
