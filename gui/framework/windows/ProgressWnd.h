#pragma once
// TProgressWnd: a status line, a progress bar and an abort button for an
// operation that works through objects one by one. The user of the window
// shows it (not modally), calls ResetProgress, then SetStatusText and
// SetProgress as it goes; in its progress callback it lets pending events
// through and gives up when Aborted() is set. The abort button only sets that
// flag; it neither closes the window nor stops anything itself. Section
// [PROGRESSWND]. One global instance of a derived class serves the list
// windows; the online-backup progress windows derive from it.
#include "foundation/BaseForm.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TProgressWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TProgressWnd(QWidget* parent = nullptr);

  // Both repaint the window at once.
  virtual void SetStatusText(const QString& text);
  virtual void SetProgress(int position);
  virtual int GetProgress() const;
  virtual QString GetStatusText() const;
  // Ready for the next operation: not aborted, position 0, no status text.
  virtual void ResetProgress();

  bool Aborted() const { return FAborted; }

  QLabel* LStatus = nullptr;
  QProgressBar* PBProgress = nullptr;
  QPushButton* BAbort = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void BAbortClick();

  bool FAborted = false;
};
