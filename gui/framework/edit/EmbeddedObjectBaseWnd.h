#pragma once
// TEmbeddedObjectBaseWnd: the base of the modal windows that edit one child
// object of a larger object tree in place (an item frame's object, or
// another window's). The caller lends the object (TLentObject, which lets
// go of it when the road ends), calls EditObject(true) and shows the
// window; the window edits the object directly, keeps a copy taken when
// editing began, and puts the copy back when the user cancels. Storing the
// tree is left to its owner.
//
// The copy belongs to the object it was taken of: handing over another
// object drops it, so a cancel never writes one object's values (its id
// among them) over another. Items of the object's lists that were already
// marked deleted when the copy was taken come back marked deleted, so a
// cancel never undoes a deletion confirmed before.
//
// A window made with AskBeforeDroppingChanges asks before a cancel drops
// what the user changed, and asks nothing when nothing was
// (TAsksBeforeDropping): the start is the source object as the controls
// write it when editing begins, compared with the object as they write it
// on leaving.
//
// The window prints, previews and saves as PDF the printout a derived window
// writes (MakePrintScript) through the document-printing service. Invalid
// input on OK is reported by the derived window's ControlsToObject, and the
// window then stays open.
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/edit/ObjectBaseWnd.h"  // TLentObject, the holder of what a caller lends

#include <QStringList>

#include <memory>
#include <vector>

class QMenu;
class TBasicDataObject;

class TEmbeddedObjectBaseWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TEmbeddedObjectBaseWnd(QWidget* parent = nullptr);
  ~TEmbeddedObjectBaseWnd() override;

  // --- virtual operations, in slot order
  // Shows the source object in the controls; firstShow is EditObject's flag.
  virtual void ObjectToControls(bool firstShow) = 0;
  // Writes the controls into the source object; with validate set it reports
  // the first bad value and answers false.
  virtual bool ControlsToObject(bool validate) = 0;
  virtual void PopupMenuAt(QWidget* control, QMenu* menu);
  virtual void PrinterSetup();
  // Appends the object's printout in the renderer's markup; nothing here.
  virtual void MakePrintScript(QStringList& lines);
  virtual void Preview();
  virtual void Print();
  // Writes the printout as the object last received the controls (they are
  // not stored first) and opens the file written.
  virtual void ExportPdf();
  virtual bool CheckPdfAvailable();
  // With makeCopy a new copy of the source object is taken (the previous one
  // dropped); then the controls show the object.
  virtual void EditObject(bool makeCopy);

  // The object being edited (not owned); another object than the current
  // one drops the copy.
  void SetSourceObject(TBasicDataObject* object);
  TBasicDataObject* SourceObject() const { return FSourceObject; }
  // The copy taken by EditObject(true) for the current source; null when
  // there is none.
  const TBasicDataObject* BackupObject() const { return FBackupObject.get(); }

protected:
  // OK: the controls must store.
  void FormCloseQuery(bool& canClose) override;
  // Any other way out: the source gets its copy back, after the question
  // when the window asks before dropping changes.
  bool WorkChanged() override;
  void AfterDropAgreed() override;
  // Called by a derived window's constructor.
  void AskBeforeDroppingChanges() { FAskBeforeDropping = true; }

  TBasicDataObject* FSourceObject = nullptr;
  std::unique_ptr<TBasicDataObject> FBackupObject;

private:
  // An item of one of the source's lists, marked deleted when the copy was
  // taken: the way to its list (positions among the sub-objects not marked
  // deleted, from the source down) and a copy of it.
  struct TDeletedItem {
    std::vector<int> Path;
    std::unique_ptr<TBasicDataObject> Copy;
  };
  void CollectDeletedItems(const TBasicDataObject& object, std::vector<int>& path);
  void RestoreBackup();
  // Whether the source has a copy to get back.
  bool HasBackup() const;

  std::vector<TDeletedItem> FDeletedItems;
  bool FAskBeforeDropping = false;
  TEditStart FStart;
};
