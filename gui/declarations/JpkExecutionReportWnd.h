#pragma once
// TJpkExecutionReportWnd: the values a JPK schema rejected, one message line
// a row, shown before the XML preview. The caller hands it its list of lines
// (not owned, kept after closing) and calls LoadMessages before each modal
// showing; "Kontynuuj mimo wszystko >>" answers OK (after the caller's
// question, when it set one, was answered Yes), "Anuluj" or the close box
// Cancel. Escape does not close it. "Zapisz raport..." saves the lines, each
// ended by CR LF, in the ANSI code page without a byte-order mark, whole or
// not at all; a failed save is shown and the window stays as it was.
//
// Lines that make the file fail the tax office's schema for certain are
// shown in the failure mode the caller sets for one showing
// (SetFailsSchema): the header says plainly that the file would be refused
// and is not saved, "Kontynuuj mimo wszystko >>" is hidden and disabled, and
// "Anuluj" is the default button with the focus: Enter and Escape answer
// Cancel (Enter on the focused "Zapisz raport..." saves the report).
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

  // Switches the failure mode on or off; off is the form as built. The
  // header names `cause` when the caller knows why the file fails, else
  // says it fails the schema.
  void SetFailsSchema(bool fails, const QString& cause = {});
  bool FailsSchema() const { return FFailsSchema; }

  const QStringList* FMessages = nullptr;
  // Asked (Yes and No, No the default) before "Kontynuuj mimo wszystko >>"
  // goes on; empty: it goes on without a question. Set by the caller for one
  // showing.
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
  QString FHeaderText;  // the header of problems that may or may not matter
  bool FFailsSchema = false;
  void BOKClick();
  void BSaveReportClick();
};
