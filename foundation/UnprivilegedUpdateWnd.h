#pragma once
// TUnprivilegedUpdateWnd: a notice with a message file and the choice to go
// on starting the program (mrOk) or to end it (mrCancel). Nothing in the
// program shows it. Section [UNPRIVILEGEDUPDATEWND]; its key "MessageFile"
// names the message file, relative to the program folder.
#include "foundation/BaseForm.h"

class QPushButton;
class QTextEdit;

class TUnprivilegedUpdateWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TUnprivilegedUpdateWnd(QWidget* parent = nullptr);

  QTextEdit* REMessage = nullptr;
  QWidget* Panel1 = nullptr;
  QPushButton* BContinue = nullptr;
  QPushButton* BAbort = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void BContinueClick();
  void BAbortClick();
};

// The shared instance; made by the start-up.
extern TUnprivilegedUpdateWnd* UnprivilegedUpdateWnd;
