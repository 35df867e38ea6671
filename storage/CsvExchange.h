#pragma once
// The CSV exchange description: which object types of the store can be
// exchanged with CSV text files, with which columns and which CSV settings.
//
// TCsvExchangeUtility is one description: the CSV settings all its types
// share, and one TCsvExchangeItem per exchangeable type, in the order added.
// An item names its object type, the predefined list query whose rows it
// exports, the columns that may be exchanged and those chosen for the next
// run, in file order.
//
// Export runs on the client side: the item runs its list query through the
// query object (answered by the in-process server) and encodes the rows as
// 8-bit CSV lines in the description's character set. Import sends all lines
// of a file to the server in one request of action 15, which stores them. A
// description can also be written as, and read from, a "csvcapabilities" XML
// document.
//
// The settings and item fields are public: the CSV window reads them when it
// opens and writes the user's choices back when it runs an exchange.
//
// Ownership: a description owns its items; an item's owner is not owned.
//
// Throws: WriteCsv passes on what the query raises (EDatabaseError for a
// query the store refuses), ImportCsv and LoadCapabilities what the database
// client raises (EDatabaseError with the server's text for a refused import).
// ImportCsv also raises Exception for lines that are not text. The rest
// never throws. GUI thread only.
#include "datacore/CommonContainer.h"
#include "datacore/LargeSet.h"
#include "foundation/FormatSettings.h"
#include "platform/Object.h"
#include "storage/OrderedSet.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Dataexchange {

class TCsvExchangeUtility;

class TCsvExchangeItem : public TObject {
public:
  TCsvExchangeItem();
  ~TCsvExchangeItem() override;

  // The value in the platform's shortest decimal form under the user's
  // regional settings, keeping only digits, "-" and the decimal separator,
  // which becomes the given one (group separators and exponent letters go).
  virtual QByteArray FormatNumber(double value, char decimalSeparator) const;
  // Appends one CSV line per row of the item's list query, after a title line
  // when the owner asks for one; nothing when export is not allowed or no
  // column is selected.
  virtual void WriteCsv(QByteArrayList& lines);
  // Every "." becomes the owner's decimal separator.
  virtual void ApplyDecimalSeparator(QString& text) const;
  // Sends the lines (8-bit text in the owner's character set, without line
  // breaks) to the server's import; returns the number of objects it added or
  // updated, and in `notes` (when given) the server's line for each record
  // it did not store and each text it cut, each naming the file's line.
  // Lines that are not text in the character set (FirstLineNotText) are
  // refused with Exception, and nothing is sent.
  virtual int ImportCsv(const QByteArrayList& lines, QStringList* notes = nullptr);
  virtual bool IsSelectionEmpty() const;
  virtual void SelectColumn(std::uint32_t propertyId);
  virtual void UnselectColumn(std::uint32_t propertyId);
  virtual bool IsColumnSelected(std::uint32_t propertyId) const;
  // Selects every possible column in ascending order of property id.
  virtual void SelectAllColumns();
  virtual void ClearSelection();
  // Appends every id of the set not yet selected, ascending.
  virtual void AddSelectedColumns(TLargeSet<unsigned int, 0, 4096> columns);
  virtual void SetQueryParams(const QStringList& params);

  TCsvExchangeUtility* FOwner = nullptr;  // not owned; its settings apply here
  TOrderedSet<unsigned int> FPossibleColumns;
  TOrderedSet<unsigned int> FSelectedColumns;  // in the order of the file's columns
  std::uint32_t FObjectType = 0;
  bool FImportAllowed = true;
  bool FExportAllowed = true;
  std::uint32_t FQueryId = 0;
  QStringList FQueryParams;

private:
  // The cell text of an export in the file's form, by the column's type code.
  QString ExportText(const QString& cellText, std::int32_t typeCode) const;
};

// The number (from 1) of the first line that is not text in the character
// set of code `charset`: bytes that do not decode (UTF-8 that is not valid,
// a byte the set leaves undefined), or a control character other than TAB
// (a zero byte among them, as in a UTF-16 file); 0 when every line is text.
int FirstLineNotText(const QByteArrayList& lines, std::int32_t charset);

class TCsvExchangeUtility : public TObject {
public:
  TCsvExchangeUtility();
  ~TCsvExchangeUtility() override;

  virtual int GetCount() const;
  // The item at an index from 0 below GetCount.
  virtual TCsvExchangeItem* GetItem(int index) const;
  virtual void Clear();
  // Replaces the lines by the capabilities document.
  virtual void WriteCapabilities(QByteArrayList& lines) const;
  // Replaces the items by those of the document; false, with nothing
  // changed, for a document that does not parse or has another root.
  virtual bool ReadCapabilities(const QByteArrayList& lines);
  // Asks the server for the document unless one was read already.
  virtual void LoadCapabilities();

  // A new item of the type with the initial values, owned by this description.
  TCsvExchangeItem* AddItem(std::uint32_t objectType);

  // The initial CSV settings.
  static constexpr char DefaultFieldSeparator = ',';
  static constexpr char DefaultDecimalSeparator = '.';
  static constexpr std::int32_t Utf8Charset = 12;

  CommonContainer<TCsvExchangeItem> FItems;  // owning, in the order added
  char FFieldSeparator = DefaultFieldSeparator;
  char FDecimalSeparator = DefaultDecimalSeparator;
  // Formats of dates, times and date-times in the file: y, m, d, h, n, s, z
  // in either case ("mm" right after "hh" is minutes).
  QByteArray FDateFormat = "YYYYMMDD";
  QByteArray FTimeFormat;
  QByteArray FDateTimeFormat;
  std::int32_t FCharset = Utf8Charset;  // the character-set code of the file's text
  bool FIncludeHeaders = true;          // the first line holds the column titles
  bool FFlattenMultiLineText = true;    // line breaks in texts become blanks on export
  std::int32_t FImportMode = 1;         // 1 replace, 2 add new, 3 update, 4 add and update
  // The regional settings whose date and time separators stand for "/" and
  // ":" in the formats above; the current ones when the description is made.
  TFormatSettings FFormatSettings = TFormatSettings::Current();
  bool FLoaded = false;                 // a capabilities document has been read
};

}  // namespace Dataexchange
