#pragma once
// The common machinery of the declaration printouts: a body template of
// renderer markup whose boxes hold placeholders ("#20#", "#1.10#"), a class
// sheet, and a list of (placeholder, value) pairs that a version script
// builds from its declaration.
//
// TDeclarationScript loads both templates from the program's numbered
// resources (UTF-8 text), writes the document head with the class sheet,
// fills every placeholder of the body in one pass per line and writes the
// footer. Values are plain texts; each is passed through the renderer-text
// filter before it enters the markup, so a name such as "Ogrody & Syn" or a
// quoted one cannot break the document.
//
// Throws EDeclarationPrintout (with a message of the language texts) when a
// template is missing or empty or when the script lacks what it prints;
// errors of BuildValues reach the caller unchanged.
#include "printing/DocPreprocessorBase.h"

#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "foundation/FormatSettings.h"
#include "platform/Exception.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A declaration printout cannot be made: a template is missing or empty, or
// the declaration to print is incomplete.
class EDeclarationPrintout : public Exception {
public:
  using Exception::Exception;
};

// One (placeholder, value) pair; the placeholder as the body holds it, both
// "#" included.
class TDeclarationValue {
public:
  TDeclarationValue(const QString& placeholder, const QString& value) : FPlaceholder(placeholder), FValue(value) {}

  const QString& Placeholder() const { return FPlaceholder; }
  const QString& Value() const { return FValue; }

private:
  QString FPlaceholder;
  QString FValue;
};

class TDeclarationScript : public TFolivarScriptBase {
public:
  TDeclarationScript();
  ~TDeclarationScript() override;

  // The whole document into `output` (its old lines are discarded): the
  // printer set to portrait (it stays so), the page of the printer's paper
  // without margins in Arial, the class sheet in the head, the body with
  // every placeholder replaced, the footer. A version's Make sets the
  // resource ids and the title, then calls this one.
  void Make(QStringList& output) override;
  // Appends the version's pairs to FValues. Make calls it once, after both
  // templates are loaded and before any placeholder is replaced.
  virtual void BuildValues() = 0;

  int BodyResId() const { return FBodyResId; }
  int ClassSheetResId() const { return FClassSheetResId; }
  // The pairs of the last Make, in the order they were appended.
  const std::vector<TDeclarationValue>& Values() const { return FValues; }

protected:
  // Raises EDeclarationPrintout when the script lacks what it prints. Make
  // calls it first; the base has nothing to check.
  virtual void CheckSources() const;
  void AddValue(const QString& placeholder, const QString& value);
  // The cells of a group (AppendCells).
  void AddCells(int group, const QString& source, int count);

  int FBodyResId = 0;
  int FClassSheetResId = 0;
  std::vector<TDeclarationValue> FValues;
};

// The pairs "#group.1#" .. "#group.count#" appended, cell k carrying
// character k of the source (the empty text past its end).
void AppendCells(std::vector<TDeclarationValue>& values, int group, const QString& source, int count);

// ---- Placeholders ------------------------------------------------------------

// The first placeholder token ("#", digits, "#" or "#", digits, ".", digits,
// "#") that starts at or after `from`: its start, and its length in
// `length`; -1 when the line holds none.
qsizetype FindPlaceholder(QStringView line, qsizetype from, qsizetype& length);

// Every placeholder token of the line replaced by the value of the first pair
// that names it, put through the renderer-text filter and never searched
// again; tokens no pair names stay as they are.
class TPlaceholderFiller {
public:
  explicit TPlaceholderFiller(const std::vector<TDeclarationValue>& values);
  void Fill(QString& line) const;

private:
  QHash<QString, QString> FMarkup;  // placeholder -> filtered value
};

// ---- Texts ------------------------------------------------------------------------

// The language section of the declaration printouts' titles and messages.
inline constexpr char DeclarationPrintoutSection[] = "DECLARATIONPRINTOUT";
QString DeclarationPrintoutText(const char* key);
// The message of the key with "%s" replaced by the arguments in order.
QString DeclarationPrintoutMessage(const char* key, const QStringList& args = {});

// ---- Value formats -------------------------------------------------------------

// Whole units, halves away from zero, from the amount's own integer value (no
// floating point, so the whole money range prints exactly); digits grouped by
// three with the regional thousands separator; "-" right before a negative
// amount; "0" for everything that rounds to zero.
QString WholeAmountText(Currency value, const TFormatSettings& settings = TFormatSettings::Current());
// "X" or the empty text.
QString CheckMarkText(bool marked);
// Character `cell` of the source, counting from 1; the empty text past either
// end.
QString CellText(const QString& source, int cell);
QString DecimalText(quint32 value);
// Decimal text with "0" in front while it is shorter than two characters.
QString TwoDigitText(quint32 value);
// Day, month (two digits each) and year (four) without separators.
QString DateDigitsText(TDateTime date);
// The language's date format; the empty text for the empty date (0).
QString DisplayDateText(TDateTime date);
// Leading and trailing spaces and control characters removed.
QString TrimmedText(const QString& text);
