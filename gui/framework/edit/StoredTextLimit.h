#pragma once
// Keeps the text of a one-line edit within what its text property stores.
//
// A varchar property keeps at most 255 bytes of UTF-8 and would cut a longer
// value when it is set, after the user pressed Save and without a word (a
// Polish text loses about a third of its letters). The validator counts the
// UTF-8 bytes of the edit's text instead and cuts typed or pasted text at
// once, in the edit, to the longest run of whole characters (never half a
// UTF-8 sequence, a split surrogate pair or a letter without its accent)
// that will be stored as it is shown.
#include "datacore/StringProperties.h"

#include <QValidator>

#include <cstddef>

class QLineEdit;
class QPlainTextEdit;

class TStoredTextValidator : public QValidator {
  Q_OBJECT
public:
  explicit TStoredTextValidator(std::size_t maxBytes, QObject* parent = nullptr);

  std::size_t MaxBytes() const { return FMaxBytes; }
  // Cuts the text to the limit (the cursor moves with it); always acceptable.
  State validate(QString& input, int& pos) const override;

  // The longest start of `text` of whole characters within maxBytes of UTF-8
  // and, when maxUnits is not negative, within that many UTF-16 units.
  static QString Cut(const QString& text, std::size_t maxBytes, qsizetype maxUnits = -1);

private:
  std::size_t FMaxBytes;
};

// Gives the edit a validator for a property of maxBytes (by default a
// varchar's) and cuts its present text to it. The edit's own character
// count (maxLength) stays in force beside it.
void LimitToStoredText(QLineEdit* edit, std::size_t maxBytes = TVarcharProperty::MaxBytes);

// The same for a multi-line edit whose owner keeps at most maxUnits UTF-16
// units of its text (and maxBytes of UTF-8): text past that is cut in the
// edit as it is typed or pasted, the cursor left at the end.
void LimitToStoredText(QPlainTextEdit* edit, std::size_t maxBytes, qsizetype maxUnits);
