// The list window's per-object output: each listed object's document
// printed, or saved as a PDF file of its own and optionally signed. The
// files go through the printing service, whose writes are atomic: a file
// replaced after Yes is replaced whole or not at all, never deleted first,
// and an aborted or failed run leaves only whole files behind.
#include "gui/framework/lists/ObjectListBaseWnd.h"

#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "foundation/ErrorTexts.h"
#include "foundation/FileUtils.h"
#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/lists/internal/PopupOver.h"
#include "gui/framework/windows/ProgressWnd.h"
#include "gui/framework/windows/WaitCursor.h"
#include "platform/Exception.h"
#include "platform/SecretText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace {

// The end of a run, however it ends: the list window usable again and the
// progress window closed.
class TObjectRunScope {
public:
  TObjectRunScope(TObjectListBaseWnd& list, TProgressWnd& progress, bool& busy)
    : FList(list),
      FProgress(progress),
      FBusy(busy),
      FPopup(progress, list)
  {
    FBusy = true;
    FList.setEnabled(false);
  }
  ~TObjectRunScope()
  {
    FBusy = false;
    FList.setEnabled(true);
    FProgress.hide();
  }
  TObjectRunScope(const TObjectRunScope&) = delete;
  TObjectRunScope& operator=(const TObjectRunScope&) = delete;

private:
  TObjectListBaseWnd& FList;
  TProgressWnd& FProgress;
  bool& FBusy;
  TPopupOver FPopup;
};

QString PdfPath(const QString& folder, const QString& name, int number)
{
  const QString stem = QDir(folder).filePath(name);
  return number == 0 ? stem + QStringLiteral(".pdf") : QStringLiteral("%1 (%2).pdf").arg(stem).arg(number);
}

}  // namespace

void TObjectListBaseWnd::OutputSelectedObjects(bool selectedOnly, bool toPdf, bool sign)
{
  if (FOutputBusy) return;
  sign = sign && toPdf;
  TDocumentPrinting& printing = DocumentPrinting();
  if (toPdf && !CheckPdfAvailable()) return;
  if (!toPdf && !printing.IsAvailable()) return;
  TProgressWnd* progress = toPdf ? FPdfProgressWnd : FPrintProgressWnd;
  if (progress == nullptr) {
    if (!FOwnProgressWnd) {
      FOwnProgressWnd = std::make_unique<TProgressWnd>();
      if (IsGUITalveroLoaded()) VRT_UpdateMe(FOwnProgressWnd.get());
    }
    progress = FOwnProgressWnd.get();
  }
  TSignatureChoice signature;
  if (sign && (!printing.AskSignature(this, signature) || signature.CertificateFile.isEmpty())) return;

  TWaitCursor wait;
  progress->ResetProgress();
  FOutputFiles.clear();
  const TObjectRunScope run(*this, *progress, FOutputBusy);
  progress->show();
  const int selected = SelectResultFrame->GetSelectedCount();
  int processed = 0;
  for (int i = 0; i < SelectResultFrame->GetRecordCount() && !progress->Aborted(); ++i) {
    if (selectedOnly && !SelectResultFrame->IsRowSelected(i)) continue;
    ++processed;
    if (!OutputObject(SelectResultFrame->GetRecord(i), *progress, toPdf, sign, signature)) break;
    const int total = selectedOnly ? selected : SelectResultFrame->GetRecordCount();
    progress->SetProgress(total > 0 ? processed * 100 / total : 100);
    QCoreApplication::processEvents();
  }
}

bool TObjectListBaseWnd::OutputObject(TSelectRecord* record, TProgressWnd& progress, bool toPdf, bool sign,
                                      const TSignatureChoice& signature)
{
  std::unique_ptr<TBasicDataObject> owned;
  TBasicDataObject* object = FindObjectForOutput(record);
  if (object == nullptr) {
    // A row without a stored object's id names nothing to output.
    const std::uint32_t id = RecordObjectId(record);
    if (id == 0) return true;
    owned.reset(CreateDataObject(static_cast<std::uint16_t>(FObjectType), false));
    if (!owned) return true;
    owned->Id = id;
    owned->Load(0);
    object = owned.get();
  }
  QString title;
  if (!GetObjectDocumentTitle(object, title)) return true;
  progress.SetStatusText(title);
  QStringList lines;
  MakeObjectDocument(object, lines);
  TDocumentPrinting& printing = DocumentPrinting();
  if (!toPdf) {
    printing.PrintDocument(lines, false, 0, 0, this);
    return true;
  }
  QString path;
  if (!ObjectPdfPath(object, path)) return false;
  if (path.isEmpty()) return true;
  // Per-object PDFs are always page images.
  TPDFParams params;
  printing.InitPDFParamsFromPrinter(params);
  params.UsersPath.clear();
  params.AsGraphics = true;
  params.AskForPath = false;
  // A file that cannot be written (a full disk) ends the run: told once,
  // not for every object after it.
  try {
    if (!printing.SaveDocumentToPDF(lines, path, params, false)) return true;
  } catch (const EFileError& error) {
    ErrorMsg(OutputNotWrittenText(error));
    return false;
  }
  FOutputFiles << path.toLower();
  return !sign || SignObjectPdf(path, signature);
}

bool TObjectListBaseWnd::ObjectPdfPath(TBasicDataObject* object, QString& path)
{
  QString folder;
  QString name;
  GetObjectPdfPath(object, folder, name);
  path.clear();
  name = MakeValidFileName(name);
  if (folder.trimmed().isEmpty() || name.trimmed().isEmpty()) return true;
  QString target = PdfPath(folder, name, 0);
  if (QFileInfo::exists(target) && FOutputFiles.contains(target.toLower())) {
    int number = 1;
    while (QFileInfo::exists(PdfPath(folder, name, number))) ++number;
    target = PdfPath(folder, name, number);
  }
  if (RefuseKeptFile(target)) return false;
  if (QFileInfo(target).isDir()) {
    ErrorMsg(VRT_LngStrW("SAVEFILE", "ErrorFolder", target));
    return false;
  }
  if (!ConfirmTargetFolder(target)) return false;
  if (QFileInfo::exists(target) &&
      MsgBox(VRT_LngStrW("GENERAL", "FileOverwritePrompt", target), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return false;
  path = target;
  return true;
}

bool TObjectListBaseWnd::SignObjectPdf(const QString& path, const TSignatureChoice& signature)
{
  TDocumentPrinting& printing = DocumentPrinting();
  for (;;) {
    QString password = printing.RememberedPassword(signature.CertificateFile);
    if (password.isEmpty() && !printing.AskCertificatePassword(this, password)) return false;
    TPDFSignatureParams params = InPlaceSignature(path, signature, password);
    QString failure;
    try {
      printing.SignPDF(params);
    } catch (const Exception& error) {
      failure = UserErrorText(error);
    }
    if (failure.isEmpty()) printing.RememberPassword(signature.CertificateFile, password);
    // The parameters share these characters: both read zeros now.
    Platform::WipeText(password);
    params.PFXPassword = QString();
    if (failure.isEmpty()) return true;
    // Abort and Ignore leave the written, unsigned file and go on.
    if (MsgBox(failure, MB_ICONERROR | MB_ABORTRETRYIGNORE) != IDRETRY) return true;
  }
}
