#pragma once
// TSplashWnd: the start-up picture with a progress line and the version line.
// It is no TBaseForm: the translation library leaves it alone and it takes
// its texts in code. The start-up creates the instance SplashWnd, shows it,
// reports its steps through SetLabel and closes it when the main window is
// ready.
#include <QWidget>

class QLabel;

class TSplashWnd : public QWidget {
  Q_OBJECT
public:
  explicit TSplashWnd(QWidget* parent = nullptr);

  QString GetLabel() const;
  // Shows the progress text at once and lets pending events through, so the
  // splash stays live during the long steps of the start-up.
  void SetLabel(const QString& text);

  QLabel* Image = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

private:
  void CreateComponents();
};

// The shared instance; made by the start-up.
extern TSplashWnd* SplashWnd;
