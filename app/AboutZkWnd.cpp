/*
 * Sets both windows up wholly in their constructors; Qt parent ownership later frees the browser
 * and its layout.
 */
#include "app/AboutZkWnd.h"

#include <QFont>
#include <QTextBrowser>
#include <QVBoxLayout>

// Null until a creator assigns it; the constructor does not.
TSHDocVwWnd* SHDocVwWnd = nullptr;

TAboutZkWnd::TAboutZkWnd(QWidget* parent)
  : TAboutWnd(parent)
{
  setObjectName(QStringLiteral("AboutZkWnd"));
  SetCustomTitle(QString());
}

// The int only selects this overload; its value is ignored.
TAboutZkWnd::TAboutZkWnd(QWidget* parent, int)
  : TAboutZkWnd(parent)
{
}

TSHDocVwWnd::TSHDocVwWnd(QWidget* parent)
  : QWidget(parent)
{
  setObjectName(QStringLiteral("SHDocVwWnd"));
  setWindowTitle(QStringLiteral("SHDocVwWnd"));
  setFont(QFont(QStringLiteral("Tahoma")));
  resize(635, 299);
  CppWebBrowser1 = new QTextBrowser(this);
  CppWebBrowser1->setObjectName(QStringLiteral("CppWebBrowser1"));
  auto* layout = new QVBoxLayout(this);
  // Without margins the browser fills the window at any size.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CppWebBrowser1);
}
