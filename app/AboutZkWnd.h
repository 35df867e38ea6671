#pragma once
// TAboutZkWnd: the program's about box, the about box base in the
// program's own form ("O programie"). TSHDocVwWnd: a plain window holding
// one web-browser control; the program makes it with the global windows
// and never shows it.
#include "foundation/AboutWnd.h"

#include <QWidget>

class QTextBrowser;

class TAboutZkWnd : public TAboutWnd {
  Q_OBJECT
public:
  explicit TAboutZkWnd(QWidget* parent = nullptr);
  // The create-new form: the same window.
  TAboutZkWnd(QWidget* parent, int dummy);
};

class TSHDocVwWnd : public QWidget {
  Q_OBJECT
public:
  explicit TSHDocVwWnd(QWidget* parent = nullptr);

  QTextBrowser* CppWebBrowser1 = nullptr;
};

extern TSHDocVwWnd* SHDocVwWnd;
