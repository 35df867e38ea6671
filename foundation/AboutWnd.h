#pragma once
// TAboutWnd: the about box: product, version, copyright, the maker's web and
// e-mail addresses as links, and buttons for the help file and the licence
// agreement. One instance, AboutWnd, is created at start-up; the program's own
// about box derives from this class. Section [ABOUTWND].
#include "foundation/BaseForm.h"

#include <QString>

class QLabel;
class QPushButton;

class TAboutWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TAboutWnd(QWidget* parent = nullptr);

  // Shown as the title instead of the product name when not empty.
  const QString& CustomTitle() const { return FCustomTitle; }
  void SetCustomTitle(const QString& value) { FCustomTitle = value; }

  QLabel* LTitle = nullptr;
  QLabel* LVersion = nullptr;
  QLabel* LAuthor = nullptr;
  QLabel* LInfo = nullptr;
  QLabel* LWWW = nullptr;
  QLabel* LMail = nullptr;
  QLabel* Image1 = nullptr;
  QWidget* Panel1 = nullptr;
  QPushButton* BHelp = nullptr;
  QPushButton* BLicence = nullptr;
  QPushButton* BClose = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void LWWWClick();
  void LMailClick();
  void BHelpClick();
  void BLicenceClick();
  void BCloseClick();

  QString FCustomTitle;
};

// The shared instance; made by the start-up.
extern TAboutWnd* AboutWnd;
