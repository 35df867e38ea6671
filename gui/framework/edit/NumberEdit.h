#pragma once
// TNumberEdit: the one-line edit for a number a user types: a rate, a share,
// a count, a number of an entry. Its text is read by the strict readers of
// foundation/AmountText.h (the ones the editable grid uses), with a number
// of decimals and a range of its own. Text they refuse stays in the edit as
// typed and is marked the way the grid marks an invalid cell (red on pink),
// with the reason as the edit's tool tip; nothing reads a number from it.
//
// The owner refuses to store while any of its number edits is invalid:
// CheckNumberEdits shows the first one's message, naming the field by the
// label that is its buddy, and puts the focus on it.
//
// Messages come from the language section "NUMBEREDIT".
#include "foundation/AmountText.h"
#include "foundation/Currency.h"

#include <QLineEdit>
#include <QList>
#include <QString>

#include <cstdint>

class TNumberEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TNumberEdit(QWidget* parent = nullptr);

  // Fraction digits the field keeps, 0 to 4 (0: whole numbers only).
  int Decimals() const { return FDecimals; }
  void SetDecimals(int decimals);
  // Takes a text with more fraction digits than the field keeps and rounds
  // it to Currency's four, instead of refusing it.
  void SetRoundsExtraDecimals(bool value);
  // Both ends included.
  Currency Minimum() const { return FMinimum; }
  Currency Maximum() const { return FMaximum; }
  void SetRange(Currency minimum, Currency maximum);

  // The text against the rules, the decimals and the range.
  TNumberTextResult Check() const;
  bool IsValid() const { return Check() == TNumberTextResult::Valid; }
  // The number of a valid text; 0 for a text that is not (check first).
  Currency Value() const;
  std::int64_t IntValue() const;
  // Shows the value with the field's decimals and grouped thousands.
  void SetValue(Currency value);
  void SetIntValue(std::int64_t value);

  // What the messages call the field (FieldLabelText).
  QString FieldName() const;
  // The message for the current text, naming the field; empty while valid.
  QString ErrorText() const;

protected:
  // The message key for text that is no number of the field's kind.
  virtual const char* InvalidKey() const;

private:
  void UpdateMark();
  void ShowValueNeatly();

  int FDecimals = 0;
  bool FRoundsExtraDecimals = false;
  Currency FMinimum;
  Currency FMaximum;
  bool FMarked = false;
};

// The message for a refused number text of a field that keeps `decimals`
// decimals within [minimum, maximum]; invalidKey names the text for what is
// no number of the field's kind ("InvalidAmount", "InvalidNumber",
// "WholeNumberOnly"). Empty for Valid.
QString NumberTextMessage(TNumberTextResult result, const QString& field, const QString& typed, int decimals,
                          const char* invalidKey, Currency minimum, Currency maximum);

// What a message calls a field: the text of the label whose buddy is the
// field (or one of `alsoBuddies`), without its accelerator and colon; else
// the field's accessible name; else the caption at the start of its grid row
// (a label, or the radio or check box that chooses it); else, for a field
// the window never names, its object name.
QString FieldLabelText(const QWidget& field, const QList<const QWidget*>& alsoBuddies = {});

// Brings the tab page holding `field` up in every tab widget between it and
// `owner`, so that a field named in a message can be seen.
void ShowFieldPage(QWidget* owner, QWidget* field);

// The first enabled, writable number edit of `owner` (the owner included)
// that holds a refused text: its tab page is brought up, its message is shown
// as an error, the focus goes to it and the answer is false. True when every
// one holds a number.
bool CheckNumberEdits(QWidget* owner);
