#pragma once
// File dialogs as components of a window: TOpenDialog and TSaveDialog hold
// what the user is asked (title, filter, folder, default extension, file
// name) and what was chosen, and Execute asks through the installed file
// dialog service, so tests script the choice and nothing blocks. The standard
// service shows Qt's file dialog.
//
// The title is the component's language text: the translation library sets
// the property "Title" of a component of this kind from the key named like
// the component. The filter is the platform's form, pairs of a description
// and a pattern list separated by "|" ("CSV (*.csv)|*.csv|Wszystkie|*.*");
// FilterIndex counts the pairs from 1. Nothing here throws.
#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

class TOpenDialog : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Title READ Title WRITE SetTitle)
public:
  enum TOption {
    ofAllowMultiSelect = 0x1,  // an open dialog may return several files in Files
    ofFileMustExist = 0x2,     // an open dialog accepts only existing files
    ofOverwritePrompt = 0x4,   // a save dialog asks before replacing a file
  };
  Q_DECLARE_FLAGS(TOptions, TOption)

  explicit TOpenDialog(QObject* owner = nullptr);

  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& value) { FTitle = value; }
  QString Filter;
  int FilterIndex = 1;
  QString InitialDir;
  // Without a leading dot; added to a chosen name that has no extension.
  QString DefaultExt;
  QString FileName;
  QStringList Files;
  TOptions Options;

  virtual bool IsSaveDialog() const { return false; }
  // Asks the user; true with FileName (and Files, and FilterIndex) set when
  // the user chose, false with everything unchanged when cancelled. A save
  // dialog never answers a file the program keeps for itself
  // (platform/KeptFiles.h): the user is told so, before any question about
  // replacing it, and asked again from that file's folder. Without
  // a folder of its own (no InitialDir, a FileName without a folder) the
  // dialog starts in the folder last chosen in this run for a file of its
  // kind (its DefaultExt), else in the user's documents folder, never in
  // the folder the program happens to run in.
  bool Execute(QWidget* owner = nullptr);

private:
  QString FTitle;
};

class TSaveDialog : public TOpenDialog {
  Q_OBJECT
public:
  explicit TSaveDialog(QObject* owner = nullptr);
  bool IsSaveDialog() const override { return true; }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TOpenDialog::TOptions)

// The chosen files and filter of one dialog.
struct TFileDialogAnswer {
  QStringList Files;
  int FilterIndex = 1;
};

class TFileDialogService {
public:
  virtual ~TFileDialogService() = default;
  // Asks the user as the dialog describes; true with the answer filled when
  // the user chose at least one file.
  virtual bool Execute(const TOpenDialog& dialog, QWidget* owner, TFileDialogAnswer& answer) = 0;
};

// Whether the path names a file the program keeps for itself
// (platform/KeptFiles.h); when it does, the user is told that it may not be
// replaced. Every check of a file to write asks here.
bool RefuseKeptFile(const QString& path);

// The path a save window proposes for a file named after what it holds:
// the name with "/", "\\" and ":" made "_" and the extension added (unless
// the name ends with it), in the folder of the path the window held before
// when that folder exists, else in the folder last chosen in this run for
// files of the extension, else in the user's documents folder. An empty
// name leaves the previous path as it is.
QString ProposedSavePath(const QString& previous, const QString& name, const QString& defaultExt);

// Installs the process-wide service and returns the one it replaces; null
// goes back to the standard service.
std::unique_ptr<TFileDialogService> SetFileDialogService(std::unique_ptr<TFileDialogService> service);
TFileDialogService& FileDialogService();

// The platform's filter as Qt's name filters: "Desc|*.a;*.b" becomes
// "Desc (*.a *.b)"; "*.*" stands for every file.
QStringList QtNameFilters(const QString& filter);
