/*
 * Takes a built document from its collected messages to a saved file. ShowAndSave renders the
 * document into lines once, and both the preview and the saved file use them. In between,
 * CheckWrittenValues runs the document's own checks under a temporary handler, which counts faults
 * and adds lines the driver's list lacks; those counts decide whether the report can be passed at
 * all. Renew has to come before ShowAndSave, which gives up when there is no list.
 */
#include "gui/declarations/JpkVatGuiRoad.h"

#include "foundation/ErrorTexts.h"
#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/JpkXmlConfirmWnd.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "ledger/Book.h"
#include "platform/Exception.h"
#include "xsd/XsdAtom.h"
#include "xsd/XsdDateValue.h"
#include "xsd/XsdLines.h"
#include "xsd/XsdStructure.h"
#include "xsd/XsdValue.h"

#include <QPushButton>

namespace JpkGuiRoad {

namespace {

// Puts the report out of its failure mode however the showing ends.
class TReportFailureMode {
public:
  TReportFailureMode(TJpkExecutionReportWnd& report, bool fails, const QString& cause) : FReport(report)
  {
    FReport.SetFailsSchema(fails, cause);
  }
  ~TReportFailureMode() { FReport.SetFailsSchema(false); }
  TReportFailureMode(const TReportFailureMode&) = delete;
  TReportFailureMode& operator=(const TReportFailureMode&) = delete;

private:
  TJpkExecutionReportWnd& FReport;
};

}  // namespace

bool ChooseBookIds(TBaseForm& params, Zkdataspace::TBooksList*& selected, Zkdataspace::TBooksList& books)
{
  selected = &books;
  const int result = RunModal(params);
  selected = nullptr;
  return result == mrOk;
}

bool ChooseBooks(TBaseForm& params, Zkdataspace::TBooksList*& selected, Zkdataspace::TBooksList& books)
{
  if (!ChooseBookIds(params, selected, books)) return false;
  books.GetQuery()->SetQueryId(0);
  books.Load(0);
  return true;
}

QString InvalidValueMessage(const TXsdValue* value, const QString& text)
{
  const TXsdAtom* node = value != nullptr ? value->GetOwner() : nullptr;
  if (node != nullptr && node->GetKind() == TXsdAtom::KindAttribute) {
    const TXsdAtom* element = node->GetParent();
    return LngTextWithArgs("JPKMESSAGES", "InvalidAttributeValue",
                           {text, node->GetName(), element != nullptr ? element->GetName() : QString()});
  }
  return LngTextWithArgs("JPKMESSAGES", "InvalidElementValue", {text, node != nullptr ? node->GetName() : QString()});
}

TJpkMessageList::~TJpkMessageList()
{
  Release();
}

void TJpkMessageList::Release()
{
  // Only a report still pointing at this list is detached; a list lent by another driver stays in
  // place. This must come before the reset, which frees the list.
  if (FReport.FMessages == FList.get()) FReport.FMessages = nullptr;
  FList.reset();
  // The keys hold raw value pointers, and a later document may reuse the same addresses, so they
  // go together with the list.
  FReported.clear();
}

QStringList& TJpkMessageList::Renew()
{
  Release();
  FList = std::make_unique<QStringList>();
  return *FList;
}

bool TJpkMessageList::Knows(const TXsdValue* value) const
{
  // An empty string sorts before every other, so this lands on the first pair of the value, if it
  // has one, whatever its text.
  const auto next = FReported.lower_bound({value, QString()});
  return next != FReported.end() && next->first == value;
}

void TJpkMessageList::Append(const TXsdValue* value, const QString& text, bool& raise)
{
  AppendLine(value, text, InvalidValueMessage(value, text), raise);
}

void TJpkMessageList::AppendLine(const TXsdValue* value, const QString& text, const QString& line, bool& raise)
{
  raise = false;
  if (!FList) return;
  // The set refuses a pair it already holds, which drops the repeat. A null value skips the set,
  // so its lines are never merged.
  if (value != nullptr && !FReported.emplace(value, text).second) return;
  FList->append(line);
}

TWrittenFaults CheckWrittenValues(TXsdStructure& document, TJpkMessageList& messages)
{
  const TXsdValueErrorEvent handler = document.OnValueError;
  TWrittenFaults faults;
  document.OnValueError = [&](TXsdValue* value, const QString& text, bool& raise) {
    raise = false;
    const auto* date = dynamic_cast<const TXsdDateTimeBase*>(value);
    // IsAssigned is tested first, so the date is read only when there is one. A zero date counts
    // as unset too.
    if (date != nullptr && (!date->IsAssigned() || static_cast<double>(date->GetValue().AsDateTime()) == 0.0)) {
      ++faults.InventedDates;
      return;
    }
    // Counted before the lookup, so a value reported during the build still makes the document
    // fail, just without a second line.
    ++faults.Refused;
    if (messages.Knows(value)) return;
    if (handler)
      handler(value, text, raise);
    else
      messages.Append(value, text, raise);
    // The driver's handler received the flag by reference and may have set it; clearing it again
    // lets the check reach the remaining values.
    raise = false;
  };
  try {
    document.CheckValues();
  } catch (...) {
    // The temporary handler refers to locals of this function, so it must not stay on the document
    // when an exception leaves here.
    document.OnValueError = handler;
    throw;
  }
  document.OnValueError = handler;
  return faults;
}

bool ShowAndSave(QWidget* owner, const TRoadWindows& windows, TXsdStructure& document, TJpkMessageList& messages,
                 const QString& fileName, const QString& failureCause)
{
  TXsdLines lines;
  document.GetRoot()->WriteTo(lines);

  const TWrittenFaults faults = CheckWrittenValues(document, messages);
  QStringList* shown = messages.Get();
  if (shown == nullptr) return false;
  // One line stands for all unset dates: three of them give a count of 3 but a single message.
  if (faults.InventedDates > 0) *shown << VRT_LngStrW("JPKMESSAGES", "ErrorDatesMissing");
  if (!shown->isEmpty() || faults.FailsSchema()) {
    TReportFailureMode mode(windows.Report, faults.FailsSchema(), failureCause);
    windows.Report.FMessages = shown;
    windows.Report.LoadMessages();
    const int result = RunModal(windows.Report);
    // OK goes on only for a document that passes; with a refused value or unset date, even OK
    // leads back.
    if (result != mrOk || faults.FailsSchema()) return false;
  }

  {
    TWaitCursor wait;
    windows.Preview.ShowDocument(lines);
  }
  if (RunModal(windows.Preview) != mrOk) return false;

  TSaveDialog dialog;
  dialog.Options = TOpenDialog::ofOverwritePrompt;
  dialog.FileName = fileName;
  dialog.DefaultExt = QStringLiteral("xml");
  dialog.Filter = VRT_LngStrW("JPKMESSAGES", "SaveFilter");
  if (!dialog.Execute(owner)) return false;

  try {
    TWaitCursor wait;
    lines.SaveToFile(dialog.FileName);
  } catch (const Exception& error) {
    ErrorMsg(OutputNotWrittenText(error));
    return false;
  }
  return true;
}

}  // namespace JpkGuiRoad
