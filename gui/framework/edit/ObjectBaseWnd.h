#pragma once
// TObjectBaseWnd: the base of every window that edits one business object.
// It holds the object being edited, knows whether it came from the store or
// from the caller (the edit mode), and prints, previews or exports it as PDF
// through the printout each derived window writes (MakePrintScript), by way
// of the document-printing service. TObjectBaseWndEx adds Save and Cancel,
// the close query that saves or discards, and the read-only caption.
//
// Calling order of every caller: set FObjectId (and lend the caller's object
// through a TLentObject for modes 0, 2 and 3, FReadOnly to open for reading),
// SetMode, show the window modally; OK means saved, and FObjectId then holds
// a new object's id.
//
// Modes: 0 the caller's object, copied and validated only; 1 a new object of
// FObjectType owned here, loaded from the store when FObjectId is not 0,
// inserted (id 0) or updated on save; 2 the caller's object edited in
// memory; 3 the caller's object stored as new (inserted while FObjectId is
// 0, updated after).
//
// Store errors of load, insert and update pass to the caller. Invalid input
// is reported by the derived window's ControlsToObject, which returns false;
// the window then stays open with the user's input.
#include "foundation/BaseForm.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QMenu;
class QPushButton;
class TBasicDataObject;
class TEmbeddedObjectBaseWnd;

class TObjectBaseWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TObjectBaseWnd(QWidget* parent = nullptr);
  ~TObjectBaseWnd() override;

  void OnBeforeShellLoad() override {}
  void OnShellLoaded() override {}

  // True when the object was validated and stored.
  virtual bool SaveObject() = 0;
  // Copies the controls into FObject, checking them when validate is set;
  // false on invalid input. Every editor overrides it.
  virtual bool ControlsToObject(bool validate);
  virtual bool CloseWithSave();
  virtual bool CloseWithoutSave();
  // Enables or disables every control under the parent; containers that hold
  // controls keep their own state.
  virtual void EnableControls(QWidget* parent, bool enabled);
  // Appends the object's printout in the renderer's markup; nothing here.
  virtual void MakePrintScript(QStringList& lines);
  virtual void Print(bool saveFirst, bool reload);
  virtual void Preview(bool saveFirst, bool reload);
  virtual void ExportPdf(bool saveFirst, bool reload, bool asGraphics, bool sign, bool forEmail);
  virtual bool CheckPdfAvailable(bool forEmail);
  // Pops the menu up at the screen position of the control's top-left corner.
  virtual void PopupMenuAt(QWidget* control, QMenu* menu);
  // Shows FObject in the controls. Every editor overrides it.
  virtual void ObjectToControls();
  virtual void AfterPdfSaved();
  virtual void InitNewObject();
  virtual void SetMode(int mode);

  // Whether this window can print at all: derived windows enable their
  // print, preview and PDF commands by it.
  static bool PrintingAvailable();

  std::int32_t FEditMode = 0;
  TBasicDataObject* FObject = nullptr;  // not owned here unless FOwnedObject
  std::unique_ptr<TBasicDataObject> FOwnedObject;
  TBasicDataObject* FExternalObject = nullptr;  // the caller's
  std::int32_t FObjectType = 0;
  std::uint32_t FObjectId = 0;
  bool FReadOnly = false;
  bool FPrinted = false;
  QString FPdfFileName;
  TBaseForm* FPreviewWnd = nullptr;  // null: the shared preview window
  bool FPrecisePreview = false;

protected:
  // Saves (and reloads) or copies the controls before an output: step one
  // of printing and of PDF output.
  bool PrepareOutput(bool saveFirst, bool reload);
};

// Lends the caller's object to the window for one run (modes 0, 2 and 3 of
// an object window; the source object of a window that edits an object in
// place): the window holds it from here and lets go of it when this goes,
// whether the run ended or threw, so no later showing or closing of the
// window reaches an object its caller no longer has (a new object of a
// list's "Dodaj..." that the list frees when the user did not keep it).
// Every road that shows an edit window over an object of its caller lends
// the object through this.
class TLentObject {
public:
  TLentObject(TObjectBaseWnd& window, TBasicDataObject* object);
  TLentObject(TEmbeddedObjectBaseWnd& window, TBasicDataObject* object);
  ~TLentObject();
  TLentObject(const TLentObject&) = delete;
  TLentObject& operator=(const TLentObject&) = delete;

private:
  // One of the two is set.
  TObjectBaseWnd* FWindow = nullptr;
  TEmbeddedObjectBaseWnd* FEmbeddedWindow = nullptr;
  TBasicDataObject* FObject;
};

class TObjectBaseWndEx : public TObjectBaseWnd {
  Q_OBJECT
public:
  explicit TObjectBaseWndEx(QWidget* parent = nullptr);

  bool SaveObject() override;
  void SetMode(int mode) override;

  QPushButton* BCancel = nullptr;
  QPushButton* BSave = nullptr;
  // The window's plain caption, set by the derived window's constructor.
  QString FCaption;

protected:
  void BSaveClick();
  void BCancelClick();
  void FormCloseQuery(bool& canClose) override;
  // The row of Save and Cancel, for the derived window's layout.
  QWidget* ButtonsPanel() const { return FButtons; }

private:
  void CreateComponents();
  void ConnectEvents();

  QWidget* FButtons = nullptr;
};
