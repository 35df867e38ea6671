#pragma once
// The folder chooser, as a service: the engine asks for a folder through the
// installed picker and never opens a dialog itself. The window layer installs
// the real chooser at start-up; tests install one that scripts the answer.
// With no picker installed, every request counts as cancelled.
#include <QString>

#include <memory>

class QWidget;

class TFolderPicker {
public:
  virtual ~TFolderPicker() = default;
  // Asks the user for a folder, starting at `initialFolder`; true with the
  // chosen folder in `path` when the user confirms, false when cancelled.
  virtual bool Execute(QWidget* owner, const QString& title, const QString& initialFolder, QString& path) = 0;
};

// Installs the process-wide picker (null removes it) and returns the one it replaces.
std::unique_ptr<TFolderPicker> SetFolderPicker(std::unique_ptr<TFolderPicker> picker);
// The installed picker, or null.
TFolderPicker* FolderPicker();
