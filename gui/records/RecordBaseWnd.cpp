#include "gui/records/RecordBaseWnd.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/DataFileSave.h"
#include "printing/DocPreprocessorBase.h"

TRecordBaseWnd::TRecordBaseWnd(QWidget* parent, const char* messagesSection, TDiscardQuestion discardQuestion)
  : TAsksBeforeDropping(parent), FMessagesSection(messagesSection), FDiscardQuestion(discardQuestion)
{
}

void TRecordBaseWnd::SetMode(int mode)
{
  TObjectBaseWndEx::SetMode(mode);
  FSaved.Take(FObject);
}

QString TRecordBaseWnd::RecordMessage(const char* key) const
{
  return VRT_LngStrW(FMessagesSection, key);
}

bool TRecordBaseWnd::CheckPaper()
{
  if (IsPaperA4()) return true;
  ErrorMsg(RecordMessage("PaperA4"));
  return false;
}

bool TRecordBaseWnd::SaveForOutput()
{
  // Unchanged since it was loaded or last saved, the record is in the store
  // as it stands: nothing is stored, written or announced.
  ControlsToObject(false);
  if (!FSaved.Differs(FObject)) return true;
  if (!SaveObject()) return false;
  FSaved.Take(FObject);
  // A data file that could not be written was told already: the record is
  // in the store, the output goes on, and only a written file is announced.
  if (SaveDataFile()) NotifyMsg(RecordMessage("SavedBeforeOutput"));
  return true;
}

void TRecordBaseWnd::Print(bool saveFirst, bool reload)
{
  if (!PrintingAvailable() || !CheckPaper()) return;
  if (saveFirst && !SaveForOutput()) return;
  TObjectBaseWndEx::Print(false, reload);
}

void TRecordBaseWnd::Preview(bool saveFirst, bool reload)
{
  // Printing from the preview comes back through Print above.
  if (!PrintingAvailable() || !CheckPaper()) return;
  TObjectBaseWndEx::Preview(saveFirst, reload);
}

void TRecordBaseWnd::ExportPdf(bool saveFirst, bool reload, bool asGraphics, bool sign, bool forEmail)
{
  if (!CheckPdfAvailable(forEmail) || !CheckPaper()) return;
  if (saveFirst && !SaveForOutput()) return;
  TObjectBaseWndEx::ExportPdf(false, reload, asGraphics, sign, forEmail);
}

bool TRecordBaseWnd::WorkChanged()
{
  if (FDiscardQuestion == AskAlways) return true;
  // Rows typed into but not yet stored count: the record is dropped anyway.
  ControlsToObject(false);
  return FSaved.Differs(FObject);
}

void TRecordBaseWnd::FormCloseQuery(bool& canClose)
{
  TObjectBaseWndEx::FormCloseQuery(canClose);
  if (canClose && ClosingWithOk()) SaveDataFile();
}
