#pragma once
// TJpkXmlConfirmWnd: the finished JPK document shown before it is saved.
// ShowDocument writes the document's lines to a new temporary file exactly
// as the driver saves them (CR LF after every line, no byte-order mark) and
// shows that file's lines read-only as plain text; nothing in it is rendered, run or
// loaded from elsewhere. "Zatwierdź" answers OK, "Anuluj", Escape or the
// close box Cancel. The temporary file holds the taxpayer's data: it is made
// owner-only under an unpredictable name, deleted when the window closes,
// and one that could not be deleted is tried again at the next showing and
// when the window is destroyed at the program's end.
#include "foundation/BaseForm.h"

#include <QStringList>
#include <QUrl>

class QLabel;
class QListView;
class QPushButton;
class QWidget;
class TXsdLines;

class TJpkXmlConfirmWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TJpkXmlConfirmWnd(QWidget* parent = nullptr);
  ~TJpkXmlConfirmWnd() override;

  // Shows the file the URL names (a local file) as text.
  virtual void SetURL(const QUrl& url);
  virtual QUrl GetURL() const;
  // Raises EFileError when the temporary file cannot be made or written;
  // no file is left then.
  virtual void ShowDocument(const TXsdLines& lines);

  // The lines shown, joined by LF.
  QString ShownText() const;
  const QString& TempFileName() const { return FTempFileName; }

  QWidget* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QListView* Browser = nullptr;
  QWidget* BottomPanel = nullptr;
  QPushButton* BConfirm = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormClose(TCloseAction& action) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void CreateComponents();
  // Deletes the shown file and every earlier one left behind; what cannot
  // be deleted stays listed.
  void DeleteTempFiles();

  QUrl FURL;
  QString FTempFileName;
  QStringList FLeftOver;
};
