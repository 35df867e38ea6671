#pragma once
// TPreviewProgressWnd: the message and the cancel button shown while a
// preview, print or PDF job runs. The window is application-modal, so no
// other window takes input (and no second job can be started) while a job
// runs; the job lets pending events through between its steps and reads
// Status, which Anuluj (or closing the window) turns false. Section
// [PREVIEWPROGRESSWND].
#include "foundation/BaseForm.h"

class QLabel;
class QPushButton;

class TPreviewProgressWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TPreviewProgressWnd(QWidget* parent = nullptr);

  // The caption and message of the three kinds of job.
  void SetForPreview();
  void SetForPrinting();
  void SetForPDF();

  // True while the job may go on.
  bool Status() const { return FStatus; }
  void SetStatus(bool value) { FStatus = value; }

  QLabel* LMessage = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;

private:
  void CreateComponents();
  void ConnectEvents();
  void SetTexts(const char* captionKey, const char* messageKey);
  void BCancelClick();

  bool FStatus = true;
};

// The shared instance; see CreatePrintingWindows.
extern TPreviewProgressWnd* PreviewProgressWnd;
