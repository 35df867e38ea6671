#pragma once
// TLicenceWnd: shows the licence agreement, the program's raw-data resource
// 1001 (plain text in the system's 8-bit code page). The window can grow but
// never becomes smaller than it was created. One instance, LicenceWnd, is
// created at start-up; section [LICENCEWND].
#include "foundation/BaseForm.h"

class QPlainTextEdit;
class QPushButton;

class TLicenceWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TLicenceWnd(QWidget* parent = nullptr);

  QWidget* Panel1 = nullptr;
  QPushButton* BClose = nullptr;
  QPlainTextEdit* Memo = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void BCloseClick();

  int FMinWidth = 0;
  int FMinHeight = 0;
};

// The shared instance; made by the start-up.
extern TLicenceWnd* LicenceWnd;
