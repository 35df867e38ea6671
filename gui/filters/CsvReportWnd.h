#pragma once
// The CSV option window: rows, columns, target file and the CSV format
// (field separator, decimal separator, date layout, character set, heading
// row). One instance, CsvReportWnd, serves every CSV the program writes:
// a list window's rows, where it opens on its page "Raport", and a CSV that
// is no list's rows (a ledger month, the equipment record), where it shows
// only its page "CSV" (ExecuteForFile). Whatever it was shown for, Zapisz
// refuses a field separator equal to the decimal separator, so every amount
// reads back. Before anything is written, the content is made in the chosen
// character set and a text the set cannot hold whole is asked about
// (AcceptEncoded): Nie brings the window back on its page "CSV" with the
// focus on the character set. Section [CSVREPORTWND]. Nothing here throws.
#include "gui/filters/ExportReportBaseWnd.h"

#include <QByteArray>

#include <functional>

class QComboBox;
class QLabel;
class QTabWidget;
class TCharsetFrame;
class TDateFormatFrame;

// What a CSV option window answers besides the base's choices.
class TCsvReportBaseWnd : public TExportReportBaseWnd {
  Q_OBJECT
public:
  explicit TCsvReportBaseWnd(QWidget* parent = nullptr);

  char GetSeparator() const override = 0;
  char GetDecimalSeparator() const override = 0;
  QByteArray GetDateFormat() const override = 0;
  int GetCharset() const override = 0;
  bool GetIncludeHeadingRow() const override = 0;
};

class TCsvReportWnd : public TCsvReportBaseWnd {
  Q_OBJECT
public:
  explicit TCsvReportWnd(QWidget* parent = nullptr);

  // For a CSV that is not a list's rows: without a list result, shows only
  // the page "CSV", proposing the path given when it is not empty; true
  // after Zapisz with a target the user agreed to write (an existing file
  // is replaced only after asking) and the content `make` made with the
  // window's choices accepted (AcceptEncoded). The caller writes that
  // content.
  bool ExecuteForFile(const QString& proposedPath, const std::function<void()>& make);

  // Zapisz: a file name that is not blank and, for a list's rows, at least
  // one ticked column.
  void UpdateButtons() override;
  int GetSelectedRowsOnly() const override;
  void SetSelectedRowsOnly(bool selectedOnly) override;
  // A CSV file has no title: empty, and a title given is ignored.
  QString GetTitle() const override;
  void SetTitle(const QString& title) override;
  QString GetFileName() const override;
  void SetFileName(const QString& fileName) override;
  bool GetShowSaved() const override;
  // Tab, ";" or ","; "Inny:" gives the first character of EOther as one
  // 8-bit character (its low byte), or "," when the field is empty.
  char GetSeparator() const override;
  // "," for the first item ("przecinek"), "." for any other.
  char GetDecimalSeparator() const override;
  QByteArray GetDateFormat() const override;
  int GetCharset() const override;
  bool GetIncludeHeadingRow() const override;
  // Runs `make` watching what it converts into the chosen character set;
  // true when nothing was lost or the user agreed to write it so
  // (TCharsetFrame::AcceptLoss).
  bool AcceptEncoded(const std::function<void()>& make) override;

  QTabWidget* PageControl = nullptr;
  QWidget* TSReport = nullptr;
  QWidget* TSCSV = nullptr;
  QGroupBox* GBFormat = nullptr;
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
  QCheckBox* CBIncludeHeadingRow = nullptr;
  QPushButton* BSave = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  QWidget* MakeFormatGroup(QWidget* parent);
  // Ends the window with OK unless the separators are equal, which it says.
  void BSaveClick();

  // The character set was refused: shown again, the window opens on it.
  bool FCharsetRefused = false;
};

extern TCsvReportWnd* CsvReportWnd;
