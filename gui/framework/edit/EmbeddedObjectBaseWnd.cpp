#include "gui/framework/edit/EmbeddedObjectBaseWnd.h"

#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/windows/WaitCursor.h"

#include <QMenu>

TEmbeddedObjectBaseWnd::TEmbeddedObjectBaseWnd(QWidget* parent)
  : TBaseForm(parent)
{
  InitForm();
}

TEmbeddedObjectBaseWnd::~TEmbeddedObjectBaseWnd() = default;

void TEmbeddedObjectBaseWnd::SetSourceObject(TBasicDataObject* object)
{
  if (object != FSourceObject) FBackupObject.reset();
  FSourceObject = object;
}

void TEmbeddedObjectBaseWnd::EditObject(bool makeCopy)
{
  if (makeCopy) {
    FBackupObject.reset();
    if (FSourceObject != nullptr) {
      FBackupObject.reset(CreateDataObject(FSourceObject->TypeId, false));
      if (FBackupObject) FBackupObject->Assign(FSourceObject, false);
    }
  }
  ObjectToControls(makeCopy);
}

void TEmbeddedObjectBaseWnd::done(int result)
{
  // The close query decides by the result the window is about to close with.
  FPendingResult = result;
  TBaseForm::done(result);
  FPendingResult = mrNone;
}

void TEmbeddedObjectBaseWnd::FormCloseQuery(bool& canClose)
{
  if (FPendingResult == mrOk) {
    canClose = ControlsToObject(true);
    return;
  }
  if (FBackupObject && FSourceObject != nullptr && FBackupObject->TypeId == FSourceObject->TypeId)
    FSourceObject->Assign(FBackupObject.get(), false);
  canClose = true;
}

void TEmbeddedObjectBaseWnd::PopupMenuAt(QWidget* control, QMenu* menu)
{
  if (control != nullptr && menu != nullptr) menu->popup(control->mapToGlobal(QPoint(0, 0)));
}

void TEmbeddedObjectBaseWnd::PrinterSetup()
{
  DocumentPrinting().PrinterSetup(this);
}

void TEmbeddedObjectBaseWnd::MakePrintScript(QStringList&) {}

void TEmbeddedObjectBaseWnd::Print()
{
  if (!DocumentPrinting().IsAvailable()) return;
  if (!ControlsToObject(false)) return;
  QStringList lines;
  MakePrintScript(lines);
  DocumentPrinting().PrintDocument(lines, true, 0, 0);
}

void TEmbeddedObjectBaseWnd::Preview()
{
  if (!DocumentPrinting().IsAvailable()) return;
  if (!ControlsToObject(false)) return;
  QStringList lines;
  MakePrintScript(lines);
  if (DocumentPrinting().PreviewDocument(lines, true, nullptr, false) == mrOk) Print();
}

bool TEmbeddedObjectBaseWnd::CheckPdfAvailable()
{
  if (DocumentPrinting().IsAvailable() && DocumentPrinting().CanWritePdf()) return true;
  ErrorMsg(VRT_LngStrW("EMBEDDEDOBJECTBASEWND", "ErrorDoPDF"));
  return false;
}

void TEmbeddedObjectBaseWnd::ExportPdf()
{
  if (!CheckPdfAvailable()) return;
  TDocumentPrinting& printing = DocumentPrinting();
  TPDFParams params;
  {
    TWaitCursor wait;
    QStringList lines;
    MakePrintScript(lines);
    printing.InitPDFParamsFromPrinter(params);
    params.UsersPath.clear();
    params.AsGraphics = true;
    params.AskForPath = true;
    if (!printing.SaveDocumentToPDF(lines, QString(), params, true)) return;
  }
  printing.OpenFile(params.UsersPath);
}
