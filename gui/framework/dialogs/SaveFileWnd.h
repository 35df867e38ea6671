#pragma once
// TSaveFileWnd: asks for the path of a file to write and whether to open it
// afterwards. The ledger's save-as windows derive from it and set FDefaultExt
// and FFilter in their constructors. Save is refused, with the window left
// open, for a file the program keeps for itself (platform/KeptFiles.h), and asks
// before replacing an existing file. One instance of each derived window is
// made at start-up and shown modally; OK or Cancel is its result, and
// closing it any other way is Cancel, which asks before it drops a changed
// path or option (TAsksBeforeDropping). Section [SAVEFILEWND]; its messages
// are in section [SAVEFILE].
#include "gui/framework/edit/DiscardAskingForm.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

class TSaveFileWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TSaveFileWnd(QWidget* parent = nullptr);

  // The path without leading and trailing blanks.
  virtual QString GetFileName() const;
  virtual void SetFileName(const QString& path);
  virtual bool GetOpenAfterSave() const;
  // Save is enabled for a non-blank path.
  virtual void UpdateButtons();
  // Any result other than OK closes with Cancel.
  void done(int result) override;

  QLineEdit* EPath = nullptr;
  QToolButton* SBPath = nullptr;
  QCheckBox* CBOpen = nullptr;
  QFrame* Bevel1 = nullptr;
  QPushButton* BCancel = nullptr;
  QPushButton* BSave = nullptr;

protected:
  void FormShow() override;
  // Where derived windows put their own options, between the path and the
  // buttons.
  QWidget* OptionsArea() const { return FOptionsArea; }

  QString FDefaultExt;  // without the dot, "csv"
  QString FFilter;      // "description|patterns" pairs

private:
  void CreateComponents();
  void ConnectEvents();
  void EPathChange();
  void SBPathClick();
  void BSaveClick();
  void BCancelClick();

  QWidget* FOptionsArea = nullptr;
};

// Whether a file may be written at the path: false, after saying why, for a
// file the program keeps for itself, a folder or a file in a folder that
// does not exist, and false when the user does not want an existing file
// replaced. The save windows and the other writers of user-chosen files ask
// through here.
bool ConfirmSaveTarget(const QString& path);
// Whether the folder the file would lie in exists: false after saying that
// it does not (also for a path through a file), which no writer could
// mend. The printer set-up's file asks here too.
bool ConfirmTargetFolder(const QString& path);
