#pragma once
// TCsvWnd: the modal window in which the user exports the objects of a CSV
// exchange description to a file or imports a file into the store.
//
// The window keeps no settings of its own: every showing reads them from the
// description (FExchange, set by the caller before it is shown), and an
// execution that passes the checks of the column, separator and file writes
// them back, so the next showing presents the last run's settings (the date
// layout excepted, which its frame keeps). Zamknij, Escape and the close box
// ask before they drop settings changed since the window was shown or last
// executed (TAsksBeforeDropping). The exchange itself is the item's:
// WriteCsv builds the export's lines, ImportCsv sends an import's lines to
// the server. Section [CSVWND].
//
// An export asks before replacing an existing file, refuses the program's
// own files, and writes the file whole or not at all. A "replace completely"
// import of a file without a single record asks once more, since it would
// empty the whole dictionary.
//
// Errors the server answers reach the caller of BExecuteClick (the
// program's general error display). Told here: an export that cannot be
// written (with the reason; no file is left), an import file that cannot be
// read, is empty, is not text in the chosen character set or holds no
// record (nothing is stored then), and the import's notes on the records it
// left out or cut. An import is called successful only once the data file
// holds it. GUI thread only.
#include "gui/framework/edit/DiscardAskingForm.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QToolButton;
class TCharsetFrame;
class TDateFormatFrame;
class TOpenDialog;

namespace Dataexchange {
class TCsvExchangeItem;
class TCsvExchangeUtility;
}  // namespace Dataexchange

class TCsvWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TCsvWnd(QWidget* parent = nullptr);

  // Fills ColumnsList from the item of the chosen CBDatabase entry, in the
  // order of its possible columns, ticking the selected ones.
  virtual void FillColumns();
  // Exchanges the columns of two list entries; the selection moves from the
  // first to the second.
  virtual void SwapColumns(QListWidgetItem* first, QListWidgetItem* second);
  // Enables the controls that suit the operation and the item.
  virtual void UpdateControls();
  // Called just before an export; nothing here.
  virtual void BeforeExport(Dataexchange::TCsvExchangeItem* item);
  // Asks the user to confirm an import; true on Yes.
  virtual bool ConfirmImport(Dataexchange::TCsvExchangeItem* item);

  void OnBeforeShellLoad() override {}
  void OnShellLoaded() override {}

  void CBDatabaseSelect();
  void CBOperationTypeSelect();
  void ColumnsListSelectItem();
  void SBItemUpClick();
  void SBItemDownClick();
  void RBOtherClick();
  void SBFileClick();
  // Runs the chosen operation; see the header's note on errors.
  void BExecuteClick();
  void BCloseClick();

  // The lines of an import file's bytes: a UTF-8 byte-order mark before
  // anything else goes; CR, LF and CR LF end a line; what follows the last
  // line end is the last line, even when empty.
  static QByteArrayList SplitCsvLines(const QByteArray& bytes);

  Dataexchange::TCsvExchangeUtility* FExchange = nullptr;  // not owned

  QGroupBox* GBOperation = nullptr;
  QLabel* LOperationType = nullptr;
  QComboBox* CBOperationType = nullptr;
  QLabel* LDatabase = nullptr;
  QComboBox* CBDatabase = nullptr;
  QLabel* LImportMode = nullptr;
  QComboBox* CBImportMode = nullptr;
  QGroupBox* GBData = nullptr;
  QLabel* LColumns = nullptr;
  QListWidget* ColumnsList = nullptr;
  QToolButton* SBItemUp = nullptr;
  QToolButton* SBItemDown = nullptr;
  QCheckBox* CBHeadingRow = nullptr;
  QCheckBox* CBFlattenMultiLineText = nullptr;
  QLabel* LSeparator = nullptr;
  QRadioButton* RBTabulator = nullptr;
  QRadioButton* RBSemicolon = nullptr;
  QRadioButton* RBComma = nullptr;
  QRadioButton* RBOther = nullptr;
  QLineEdit* EOther = nullptr;
  QLabel* LDecimalSeparator = nullptr;
  QComboBox* CBDecimalSeparator = nullptr;
  QLabel* LDateFormat = nullptr;
  TDateFormatFrame* DateFormatFrame = nullptr;
  QLabel* LCharset = nullptr;
  TCharsetFrame* CharsetFrame = nullptr;
  QGroupBox* GBFile = nullptr;
  QLineEdit* EFile = nullptr;
  QToolButton* SBFile = nullptr;
  QCheckBox* CBShowFile = nullptr;
  QPushButton* BExecute = nullptr;
  QPushButton* BClose = nullptr;
  TOpenDialog* OpenDlg = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  Dataexchange::TCsvExchangeItem* ChosenItem() const;
  // Writes the window's settings and column choice into the description.
  void StoreSettings(Dataexchange::TCsvExchangeItem* item);
  void Export(Dataexchange::TCsvExchangeItem* item, const QString& path);
  void Import(Dataexchange::TCsvExchangeItem* item, const QString& path);
  // Reads the import file into lines; false, told to the user, for a file
  // that cannot be read, is empty, is not text in the chosen character set
  // (naming the first such line), or holds no record to add or update.
  bool ReadImportFile(const QString& path, QByteArrayList& lines);
  // The message after an import: the count (or, when every row was left
  // out, that nothing was imported), then the server's notes on the records
  // it left out or cut (the first of them, and how many more), which say why.
  static QString ImportReport(int count, const QStringList& notes);
  // Ticks the index columns the server requires; true when the user chose
  // to correct the list first.
  bool CorrectRequiredColumns(Dataexchange::TCsvExchangeItem* item);
};

// The one window, made by CreateCsvWindow; null before.
extern TCsvWnd* CsvWnd;

// Makes the window and registers the main window's data-exchange command,
// which shows it over the customers description.
void CreateCsvWindow();
