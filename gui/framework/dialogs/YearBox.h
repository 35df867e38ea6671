#pragma once
// TYearBox: the program's year box, an up-down that also takes a typed year.
//
// Its rule lives in its own validation: a text is a year when it is a whole
// number of the box's range, and only such a text sets the box's year, as
// soon as it is typed (so a button pressed by its letter right after the
// digits reads the year typed). Any other text (a year outside the range, a
// part of a year, letters) is kept as typed, whole: nothing the user types
// is cut, and the box never puts its last year back in place of the text,
// neither when the focus leaves it nor when its page is hidden or shown
// again. It is marked as a refused number is, and Enter in it goes on to
// the window's default button. The window refuses it with CheckYearBoxes
// before it reads the year; setting a year or stepping it replaces the text.
//
// The box selects its whole text whenever it gets the focus other than by a
// click of the mouse (the window opening on it, Tab, its label's letter,
// the window activated again), so digits typed then replace the year shown
// instead of joining it.
//
// The box is named in messages by its label (the label whose buddy it is,
// or the one of `namedWith` for a box that stands beside another field under
// one label: a month and its year).
#include <QSpinBox>

class TYearBox : public QSpinBox {
  Q_OBJECT
public:
  explicit TYearBox(QWidget* parent = nullptr);

  // The years the box takes, first to last, then its year: `proposed`, or
  // the nearer end of the range for a year outside it.
  void SetYears(int first, int last, int proposed);
  void SetNamedWith(const QWidget* field);

  // The text is a year of the range.
  bool HoldsYear() const;
  // What messages call the box.
  QString FieldName() const;
  // The message for a text that is no year of the range, naming the range
  // (or its one year); empty for a year.
  QString ErrorText() const;

  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;

protected:
  int valueFromText(const QString& text) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // Runs a step of the base class that would show the box's year again, and
  // puts a typed text that is no year back afterwards.
  template <class TStep>
  void KeepingTypedText(TStep step);
  void UpdateMark();

  const QWidget* FNamedWith = nullptr;
  bool FMarked = false;
};

namespace DialogControls {

// The first enabled year box of `owner` whose text is no year of its range:
// its tab page is brought up, an error names the field, the range and the
// whole text typed, the focus goes to it and the answer is false. True when
// every year box holds a year.
bool CheckYearBoxes(QWidget* owner);

} // namespace DialogControls
