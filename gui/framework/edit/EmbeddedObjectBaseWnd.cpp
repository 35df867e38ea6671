/*
 * Edits the source object directly and undoes the edit from a snapshot in two parts: a
 * factory-made copy of the tree, and separate copies of the list items marked deleted, which that
 * copy leaves out. SetSourceObject comes first, then EditObject(true) takes the snapshot and fills
 * the controls. On OK the controls are written with checks; on another way out WorkChanged
 * compares and AfterDropAgreed restores. Printing and PDF output build their lines from the same
 * source object.
 */
#include "gui/framework/edit/EmbeddedObjectBaseWnd.h"

#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectFactory.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/windows/WaitCursor.h"

#include <QMenu>

TEmbeddedObjectBaseWnd::TEmbeddedObjectBaseWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  InitForm();
}

TEmbeddedObjectBaseWnd::~TEmbeddedObjectBaseWnd() = default;

namespace {

// A full copy of the object, made by the object factory; null when it makes
// none of the type.
std::unique_ptr<TBasicDataObject> CopyOf(const TBasicDataObject& object)
{
  std::unique_ptr<TBasicDataObject> copy(CreateDataObject(object.TypeId, false));
  if (copy) copy->Assign(&object, false);
  return copy;
}

}  // namespace

void TEmbeddedObjectBaseWnd::SetSourceObject(TBasicDataObject* object)
{
  // Setting the same object again keeps the snapshot, so a cancel still goes back to where editing
  // began.
  if (object != FSourceObject) {
    FBackupObject.reset();
    FDeletedItems.clear();
  }
  FSourceObject = object;
}

void TEmbeddedObjectBaseWnd::EditObject(bool makeCopy)
{
  if (makeCopy) {
    FBackupObject.reset();
    FDeletedItems.clear();
    if (FSourceObject != nullptr) {
      FBackupObject = CopyOf(*FSourceObject);
      std::vector<int> path;
      if (FBackupObject) CollectDeletedItems(*FSourceObject, path);
    }
  }
  ObjectToControls(makeCopy);
  // The controls must be filled before they are written back, and the backup is taken before both.
  // The start thus holds the values as the controls write them, while a cancel restores the values
  // from before that writing.
  if (makeCopy && FAskBeforeDropping && FSourceObject != nullptr) {
    ControlsToObject(false);
    FStart.TakeContent(FSourceObject);
  }
}

namespace {

// The children of an object in the order a copy keeps them: a list's items
// in list order, any other object's sub-objects.
int ChildCount(const TBasicDataObject& object)
{
  const auto* list = dynamic_cast<const TBasicObjectList*>(&object);
  return list ? list->GetCount() : object.GetSubObjectCount();
}

TBasicDataObject* Child(const TBasicDataObject& object, int index)
{
  const auto* list = dynamic_cast<const TBasicObjectList*>(&object);
  return list ? list->GetItem(index) : object.GetSubObject(index);
}

}  // namespace

// A copy leaves out the items of lists marked deleted; they are kept aside
// here, with the way to their list.
void TEmbeddedObjectBaseWnd::CollectDeletedItems(const TBasicDataObject& object, std::vector<int>& path)
{
  const bool isList = dynamic_cast<const TBasicObjectList*>(&object) != nullptr;
  // Counts only the children the copy keeps. In a list A, B (deleted), C, item C gets position 1,
  // not its index 2. B is stored with the path of the list itself, and nothing below B is visited.
  int position = 0;
  for (int i = 0; i < ChildCount(object); ++i) {
    const TBasicDataObject* child = Child(object, i);
    if (child == nullptr) continue;
    if (isList && child->Deleted) {
      if (std::unique_ptr<TBasicDataObject> copy = CopyOf(*child)) FDeletedItems.push_back({path, std::move(copy)});
      continue;
    }
    path.push_back(position++);
    CollectDeletedItems(*child, path);
    path.pop_back();
  }
}

void TEmbeddedObjectBaseWnd::RestoreBackup()
{
  // Must come first: the stored paths count positions in a tree without the deleted items, which
  // is what this leaves.
  FSourceObject->Assign(FBackupObject.get(), false);
  for (const TDeletedItem& item : FDeletedItems) {
    TBasicDataObject* object = FSourceObject;
    for (const int position : item.Path) object = object ? Child(*object, position) : nullptr;
    auto* list = dynamic_cast<TBasicObjectList*>(object);
    // A fresh copy goes into the list, so the snapshot stays whole and can be restored again.
    std::unique_ptr<TBasicDataObject> copy = CopyOf(*item.Copy);
    if (list == nullptr || !copy) continue;
    TBasicDataObject* added = copy.release();
    list->AddItem(added);
    // An item the list did not take still belongs to this function and would leak.
    if (list->IndexOfItem(added) < 0) delete added;
  }
}

// A window that holds no object (its lending ended) has nothing to check:
// the controls are written into the object the window holds, never into one
// a derived window remembers from an earlier lending.
void TEmbeddedObjectBaseWnd::FormCloseQuery(bool& canClose)
{
  if (ClosingWithOk() && FSourceObject != nullptr) canClose = ControlsToObject(true);
}

bool TEmbeddedObjectBaseWnd::HasBackup() const
{
  return FBackupObject && FSourceObject != nullptr && FBackupObject->TypeId == FSourceObject->TypeId;
}

bool TEmbeddedObjectBaseWnd::WorkChanged()
{
  if (!HasBackup() || !FAskBeforeDropping) return false;
  // This changes the source even before the user answers; the backup is what takes it back.
  ControlsToObject(false);
  return FStart.ContentChanged(FSourceObject);
}

void TEmbeddedObjectBaseWnd::AfterDropAgreed()
{
  if (HasBackup()) RestoreBackup();
}

void TEmbeddedObjectBaseWnd::PopupMenuAt(QWidget* control, QMenu* menu)
{
  // popup returns at once, so `menu` must outlive this call. It opens at the control's top left
  // corner.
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
  DocumentPrinting().PrintDocument(lines, true, 0, 0, this);
}

void TEmbeddedObjectBaseWnd::Preview()
{
  if (!DocumentPrinting().IsAvailable()) return;
  if (!ControlsToObject(false)) return;
  QStringList lines;
  MakePrintScript(lines);
  // Print stores the controls and builds the lines again, so the previewed lines are not reused.
  if (DocumentPrinting().PreviewDocument(lines, true, nullptr, false, this) == mrOk) Print();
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
    // The block ends the wait cursor before the file is opened, and also on the early return.
    TWaitCursor wait;
    QStringList lines;
    MakePrintScript(lines);
    printing.InitPDFParamsFromPrinter(params);
    // Set after the printer defaults so that they cannot override these. No file name is passed,
    // so the path comes from the question and is read back from UsersPath.
    params.UsersPath.clear();
    params.AsGraphics = true;
    params.AskForPath = true;
    if (!printing.SavePdfTelling(lines, QString(), params, true)) return;
  }
  printing.OpenFile(params.UsersPath);
}
