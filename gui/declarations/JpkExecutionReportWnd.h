#pragma once
// TJpkExecutionReportWnd: the values a JPK schema rejected, one message line
// a row, shown before the XML preview. The caller hands it its list of lines
// (not owned, kept after closing) and calls LoadMessages before each modal
// showing; "Kontynuuj mimo wszystko >>" answers OK (after the caller's
// question, when it set one, was answered Yes), "Anuluj" or the close box
// Cancel. Escape does not close it. "Zapisz raport..." saves the lines, each
// ended by CR LF, in the ANSI code page without a byte-order mark, whole or
// not at all; a failed save is shown and the window stays as it was.
#include "foundation/BaseForm.h"

#include <QStringList>

class QLabel;
class QPainter;
class QPushButton;
class QWidget;
class TListViewEx;

class TJpkExecutionReportWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TJpkExecutionReportWnd(QWidget* parent = nullptr);

  virtual void DrawMessage(QPainter& painter, int row, const QRect& rect, bool selected);
  // Rebuilds the rows from FMessages; no list gives no rows.
  virtual void LoadMessages();

  const QStringList* FMessages = nullptr;
  // Asked (Yes and No) before "Kontynuuj mimo wszystko >>" goes on; empty:
  // it goes on without a question. Set by the caller for one showing.
  QString FContinueQuestion;
  TListViewEx* FListView = nullptr;

  QWidget* TopPanel = nullptr;
  QLabel* HeaderImage = nullptr;
  QLabel* LHeader = nullptr;
  QWidget* Panel2 = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BSaveReport = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void CreateComponents();
  void BOKClick();
  void BSaveReportClick();
};
