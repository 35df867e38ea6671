/*
 * Carries one object through an edit window: SetMode chooses it, ObjectToControls shows it, and
 * ControlsToObject copies the input back before SaveObject inserts or updates it. All steps work
 * on FObject, which points to the window's own object in mode 1 and to the lent one otherwise, so
 * the id, type and lent object must be set before SetMode. Printing and PDF output first bring
 * FObject up to date through PrepareOutput, then pass the lines of MakePrintScript to the printing
 * service. In TObjectBaseWndEx the buttons only set the modal result; the close query does the
 * saving.
 */
#include "gui/framework/edit/ObjectBaseWnd.h"

#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/SmartColsRange.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/edit/EmbeddedObjectBaseWnd.h"
#include "gui/framework/windows/WaitCursor.h"
#include "platform/Exception.h"
#include "platform/SecretText.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace {

// Access modes of a load from the store.
constexpr std::uint32_t LoadForReading = 0;
constexpr std::uint32_t LoadForWriting = 2;

}  // namespace

TObjectBaseWnd::TObjectBaseWnd(QWidget* parent)
  : TBaseForm(parent)
{
  InitForm();
}

TObjectBaseWnd::~TObjectBaseWnd() = default;

// The default refuses: without an override TObjectBaseWndEx can neither save, print nor preview.
bool TObjectBaseWnd::ControlsToObject(bool validate)
{
  return false;
}

bool TObjectBaseWnd::CloseWithSave()
{
  // Without an object there is nothing to store and the window may close. A read-only object
  // refuses a close with OK.
  if (FObject == nullptr) return true;
  if (FObject->ReadOnly) return false;
  return SaveObject();
}

bool TObjectBaseWnd::CloseWithoutSave()
{
  if (FObject != nullptr && !FObject->ReadOnly && FObjectId != 0) FObject->Lock();
  return true;
}

void TObjectBaseWnd::EnableControls(QWidget* parent, bool enabled)
{
  if (parent == nullptr) return;
  for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A container needs both child widgets and a layout. A QSpinBox has an inner line edit but no
    // layout, so it is switched as one control.
    const bool container = !control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty() &&
                           control->layout() != nullptr;
    if (container) EnableControls(control, enabled);
    else control->setEnabled(enabled);
  }
}

void TObjectBaseWnd::MakePrintScript(QStringList& lines) {}

bool TObjectBaseWnd::PrepareOutput(bool saveFirst, bool reload)
{
  // Without a save the controls are copied unvalidated, so unfinished input can still be printed.
  if (!saveFirst) return ControlsToObject(false);
  if (!SaveObject()) return false;
  // The reload replaces FObject and leaves the window in mode 1 whatever mode it had, so no
  // pointer to an object owned earlier may be kept across this call.
  if (reload) SetMode(1);
  return true;
}

void TObjectBaseWnd::Print(bool saveFirst, bool reload)
{
  if (!PrintingAvailable()) return;
  QStringList lines;
  if (!PrepareOutput(saveFirst, reload)) return;
  MakePrintScript(lines);
  DocumentPrinting().PrintDocument(lines, true, 0, 0, this);
  // Set after PrepareOutput, because a reload there goes through SetMode, which clears the flag.
  FPrinted = true;
}

void TObjectBaseWnd::Preview(bool saveFirst, bool reload)
{
  if (!PrintingAvailable()) return;
  // A preview stores nothing itself. If it ends with mrOk, Print prepares the output again, with
  // the save and reload asked for, and builds a new script.
  if (!ControlsToObject(false)) return;
  QStringList lines;
  MakePrintScript(lines);
  if (DocumentPrinting().PreviewDocument(lines, true, FPreviewWnd, FPrecisePreview, this) == mrOk)
    Print(saveFirst, reload);
}

bool TObjectBaseWnd::CheckPdfAvailable(bool forEmail)
{
  if (DocumentPrinting().IsAvailable() && DocumentPrinting().CanWritePdf()) return true;
  ErrorMsg(VRT_LngStrW("OBJECTBASEWND", forEmail ? "ErrorDoEmail" : "ErrorDoPDF"));
  return false;
}

// The e-mail mode asks no path and is used by no window: a cancelled or
// failed step there simply ends the operation, as it does otherwise.
void TObjectBaseWnd::ExportPdf(bool saveFirst, bool reload, bool asGraphics, bool sign, bool forEmail)
{
  if (!CheckPdfAvailable(forEmail)) return;
  TDocumentPrinting& printing = DocumentPrinting();
  TSignatureChoice choice;
  TPDFParams params;
  {
    TWaitCursor wait;
    if (!PrepareOutput(saveFirst, reload)) return;
    // The signature is chosen before the PDF is written, so cancelling, or naming no certificate
    // file, leaves no PDF; an object saved by PrepareOutput stays saved.
    if (sign && (!printing.AskSignature(this, choice) || choice.CertificateFile.isEmpty())) return;
    QStringList lines;
    MakePrintScript(lines);
    printing.InitPDFParamsFromPrinter(params);
    params.AsGraphics = asGraphics;
    params.AskForPath = !forEmail;
    if (!printing.SavePdfTelling(lines, FPdfFileName, params, true)) return;
  }
  FPrinted = true;
  AfterPdfSaved();
  const QString path = forEmail ? FPdfFileName : params.UsersPath;
  if (sign) {
    QString password = printing.RememberedPassword(choice.CertificateFile);
    // Cancelling the password leaves the PDF saved but unsigned, and it is not opened.
    if (password.isEmpty() && !printing.AskCertificatePassword(this, password)) return;
    QString failure;
    try {
      printing.SignPDF(InPlaceSignature(path, choice, password));
    } catch (const Exception& error) {
      // The error is kept as text so that WipeText runs after success and after an Exception
      // alike, before any message is shown. Only a password that signed successfully is
      // remembered.
      failure = UserErrorText(error);
    }
    if (failure.isEmpty()) printing.RememberPassword(choice.CertificateFile, password);
    Platform::WipeText(password);
    if (!failure.isEmpty()) {
      ErrorMsg(failure);
      return;
    }
  }
  printing.OpenFile(path);
}

void TObjectBaseWnd::PopupMenuAt(QWidget* control, QMenu* menu)
{
  if (control != nullptr && menu != nullptr) menu->popup(control->mapToGlobal(QPoint(0, 0)));
}

void TObjectBaseWnd::ObjectToControls() {}
void TObjectBaseWnd::AfterPdfSaved() {}
void TObjectBaseWnd::InitNewObject() {}

void TObjectBaseWnd::SetMode(int mode)
{
  FEditMode = mode;
  if (mode == 1) {
    // Cleared before reset frees the previous owned object, so FObject does not point to it
    // meanwhile.
    FObject = nullptr;
    FOwnedObject.reset(CreateDataObject(static_cast<std::uint16_t>(FObjectType), false));
    FObject = FOwnedObject.get();
    if (FObject != nullptr) FObject->Id = FObjectId;
    // Runs for a stored object too, and even when the factory gave none, so an override must allow
    // for a null FObject. TObjectBaseWndEx loads the stored data afterwards.
    InitNewObject();
  } else {
    // The object owned from an earlier mode 1 is not freed here; it lives until the next mode 1 or
    // the end of the window.
    FObject = FExternalObject;
  }
  FPrinted = false;
}

bool TObjectBaseWnd::PrintingAvailable()
{
  return DocumentPrinting().IsAvailable();
}

// ---- TLentObject --------------------------------------------------------------

TLentObject::TLentObject(TObjectBaseWnd& window, TBasicDataObject* object)
  : FWindow(&window), FObject(object)
{
  // Only FExternalObject is set; FObject takes the object over at the next SetMode other than 1,
  // so lending comes first. The window must outlive this lender.
  FWindow->FExternalObject = object;
}

TLentObject::TLentObject(TEmbeddedObjectBaseWnd& window, TBasicDataObject* object)
  : FEmbeddedWindow(&window), FObject(object)
{
  FEmbeddedWindow->SetSourceObject(object);
}

TLentObject::~TLentObject()
{
  if (FEmbeddedWindow != nullptr) {
    if (FEmbeddedWindow->SourceObject() == FObject) FEmbeddedWindow->SetSourceObject(nullptr);
    return;
  }
  // Each pointer is cleared only if it still holds the lent object. After a reload into mode 1
  // FObject is the window's own object and stays.
  if (FWindow->FExternalObject == FObject) FWindow->FExternalObject = nullptr;
  if (FWindow->FObject == FObject) FWindow->FObject = nullptr;
}

// ---- TObjectBaseWndEx --------------------------------------------------------

TObjectBaseWndEx::TObjectBaseWndEx(QWidget* parent)
  : TObjectBaseWnd(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TObjectBaseWndEx::CreateComponents()
{
  setWindowTitle(QStringLiteral("ObjectBaseWndEx"));
  FButtons = new QWidget(this);
  // The buttons are made by this call, so their texts and the connections in ConnectEvents have to
  // come after it.
  QHBoxLayout* row = DialogControls::MakeButtonRow(FButtons, BSave, "BSave", BCancel, DialogControls::TRowEnter::Standard);
  row->setContentsMargins(0, 0, 0, 0);
  FButtons->setLayout(row);
  BSave->setText(QStringLiteral("Zapisz"));
  BCancel->setText(QStringLiteral("Anuluj"));
}

void TObjectBaseWndEx::ConnectEvents()
{
  connect(BSave, &QPushButton::clicked, this, &TObjectBaseWndEx::BSaveClick);
  connect(BCancel, &QPushButton::clicked, this, &TObjectBaseWndEx::BCancelClick);
}

void TObjectBaseWndEx::BSaveClick()
{
  // Nothing is stored yet: FormCloseQuery saves and can still keep the window open on invalid
  // input.
  SetModalResult(mrOk);
}

void TObjectBaseWndEx::BCancelClick()
{
  SetModalResult(mrCancel);
}

bool TObjectBaseWndEx::SaveObject()
{
  if (!ControlsToObject(true)) return false;
  // In modes 0 and 2 the work ends with the caller's object filled and checked; the store is not
  // touched.
  if (FEditMode != 1 && FEditMode != 3) return true;
  if (FObject == nullptr) return false;
  if (FObjectId == 0) {
    // Keeping the new id makes a later save an update: printing with a save and then pressing Save
    // inserts the object once.
    FObjectId = FObject->Insert(nullptr, nullptr);
  } else {
    TSmartColsRange columns = FObject->GetStoreColumns();
    columns.Include(0);
    FObject->SetStoreColumns(columns);
    FObject->Update(false, nullptr);
  }
  return true;
}

void TObjectBaseWndEx::SetMode(int mode)
{
  TObjectBaseWnd::SetMode(mode);
  if (mode == 1 && FObjectId != 0 && FObject != nullptr) FObject->Load(FReadOnly ? LoadForReading : LoadForWriting);
  // Read after the load, so a read-only state that the load sets counts for the button and the
  // caption.
  const bool readOnly = FObject != nullptr && FObject->ReadOnly;
  BSave->setEnabled(!readOnly);
  // Called in each mode, also when no object was lent or created, so overrides have to expect a
  // null FObject.
  ObjectToControls();
  setWindowTitle(readOnly ? VRT_LngStrW("OBJECTBASEWNDEX", "ReadOnlyCaption", FCaption) : FCaption);
}

void TObjectBaseWndEx::FormCloseQuery(bool& canClose)
{
  TWaitCursor wait;
  // A store error thrown by the save passes through and leaves canClose as the caller set it.
  canClose = ClosingWithOk() ? CloseWithSave() : CloseWithoutSave();
}
