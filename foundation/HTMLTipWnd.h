#pragma once
// THTMLTipWnd: the window that shows one local HTML hint page with a box that
// asks not to show the page again. One instance, HTMLTipWnd, is created at
// start-up; two windows of the program derive from this class. Section
// [HTMLTIPWND].
//
// Pages are shown without scripts and without any remote load: only local
// files and the program's resources are read, also for images and style
// sheets. A clicked link to the page itself loads in the window; any other
// link is handed to DoProcessClickedURL and, when DoBeforeNavigate allows it
// and it is an http, https or mailto address, opened by the system; the
// window stays on its page.
//
// Shown modally, the window gives mrOk when it closes with CBDontShow
// unticked and mrCancel when it is ticked, however it is closed.
#include "foundation/BaseForm.h"

#include <QString>

class QCheckBox;
class QPushButton;
class QTextBrowser;
class QUrl;

class THTMLTipWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit THTMLTipWnd(QWidget* parent = nullptr);

  // Stores the address and shows that page.
  virtual void SetURL(const QString& url);
  // The address of the page shown.
  virtual QString GetURL() const;
  // Whether a clicked link may be opened outside; true here.
  virtual bool DoBeforeNavigate(QString& url);
  // Sees every clicked link before that decision; does nothing here.
  virtual void DoProcessClickedURL(QString& url);

  void done(int result) override;

  QWidget* BottomPanel = nullptr;
  QPushButton* BClose = nullptr;
  QCheckBox* CBDontShow = nullptr;
  QTextBrowser* Browser = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void BCloseClick();
  void BrowserLinkClicked(const QUrl& target);

  QString FURL;
};

// The shared instance; made by the start-up.
extern THTMLTipWnd* HTMLTipWnd;
