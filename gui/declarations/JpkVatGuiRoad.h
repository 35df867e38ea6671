#pragma once
// What the JPK_VAT and JPK_PKPIR drivers share after a document was built:
// the message line of a value the schema types rejected, the check that no
// date of the file would be one the writer invents, and the steps from the
// problems report to the written file (report, preview, save dialog, write).
//
// A document that would write a value its schema types refuse fails the tax
// office's schema for certain and is never saved: the report shows it in its
// failure mode (no "Kontynuuj mimo wszystko", Enter and Escape go back) and
// the user goes back to the parameters. So does a required date that was
// never set (missing in the entry, or refused and so not stored), which
// would be written as the day of generation. The report's own "Kontynuuj
// mimo wszystko" stays for lines that may or may not matter: the file they
// leave behind passes the schema.
#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <utility>

class QWidget;
class TBaseForm;
class TJpkExecutionReportWnd;
class TJpkXmlConfirmWnd;
class TXsdStructure;
class TXsdValue;

namespace Zkdataspace {
class TBooksList;
}  // namespace Zkdataspace

namespace JpkGuiRoad {

// Step 1 of a pass: the parameters window shown modally with `selected`
// pointing at `books` while it is open; on OK `books` holds the chosen books
// by their ids only. False when the window was not closed with OK.
bool ChooseBookIds(TBaseForm& params, Zkdataspace::TBooksList*& selected, Zkdataspace::TBooksList& books);
// ChooseBookIds, then the chosen books loaded in full (content included).
bool ChooseBooks(TBaseForm& params, Zkdataspace::TBooksList*& selected, Zkdataspace::TBooksList& books);

// "Nieprawidłowa lub niedopuszczalna wartość ("text") pola "Name" struktury
// JPK." for an element, with ' atrybutu "attr"' before " pola" for an
// attribute. The names are the nodes' schema names.
QString InvalidValueMessage(const TXsdValue* value, const QString& text);

// A driver's message list: a new empty list at every generation (the one
// before is freed then), borrowed by the report window, freed with the
// driver; the report window never keeps a list that is gone.
class TJpkMessageList {
public:
  explicit TJpkMessageList(TJpkExecutionReportWnd& report) : FReport(report) {}
  ~TJpkMessageList();
  TJpkMessageList(const TJpkMessageList&) = delete;
  TJpkMessageList& operator=(const TJpkMessageList&) = delete;

  QStringList& Renew();
  // Whether this generation has a line for the value.
  bool Knows(const TXsdValue* value) const;
  // The invalid-value handler's work: the flag cleared, one line appended
  // (nothing before the first generation). A value refuses a text once for
  // every rule of its type the text breaks; the text gets one line however
  // many rules it breaks.
  void Append(const TXsdValue* value, const QString& text, bool& raise);
  // The same with the line already worded.
  void AppendLine(const TXsdValue* value, const QString& text, const QString& line, bool& raise);
  const QStringList* Get() const { return FList.get(); }
  QStringList* Get() { return FList.get(); }

private:
  void Release();

  TJpkExecutionReportWnd& FReport;
  std::unique_ptr<QStringList> FList;
  // The values and texts of this generation's lines.
  std::set<std::pair<const TXsdValue*, QString>> FReported;
};

// What the document would write that its schema types refuse, checked again
// as written: the dates without a value of their own and the other values.
struct TWrittenFaults {
  int InventedDates = 0;
  int Refused = 0;
  bool FailsSchema() const { return InventedDates > 0 || Refused > 0; }
};

// Checks the values the document writes. A refused value other than a date
// that has no line yet gets one through the document's own handler (so the
// driver words it); the handler is the document's again afterwards.
TWrittenFaults CheckWrittenValues(TXsdStructure& document, TJpkMessageList& messages);

// The windows a pass goes through after the document was built.
struct TRoadWindows {
  TJpkExecutionReportWnd& Report;
  TJpkXmlConfirmWnd& Preview;
};

// Steps 9 to 12 of a pass: the report (when there are messages, or when the
// document cannot be saved), the preview, the save dialog proposing
// `fileName`, and the file written whole through the atomic writer. True
// when the file was written; false when the user went back, the document
// fails the schema, or the writing failed (its message shown): the caller
// shows the parameters again. `messages` is this generation's list (Renew
// called). `failureCause`, when given, heads the report of a document that
// fails the schema in place of the general words.
bool ShowAndSave(QWidget* owner, const TRoadWindows& windows, TXsdStructure& document, TJpkMessageList& messages,
                 const QString& fileName, const QString& failureCause = {});

}  // namespace JpkGuiRoad
