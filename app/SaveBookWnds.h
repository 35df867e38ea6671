#pragma once
// The save-as dialogs of the book exports: where a CSV, HTML or XLS export
// of a month goes and, for CSV, how it is written. Each exists once and
// keeps the path and options the user left in it. The dialogs write
// nothing; the caller reads the choices after OK. Each window's section
// holds its file filter ("Filter") besides its captions.
#include "gui/framework/dialogs/SaveFileWnd.h"

#include <QByteArray>

class QComboBox;
class QLabel;
class QRadioButton;
class TCharsetFrame;
class TDateFormatFrame;

// The base of the three: the default extension and the file filter of the
// window's own section.
class TSaveBookWnd : public TSaveFileWnd {
  Q_OBJECT
public:
  TSaveBookWnd(QWidget* parent, const char* name, const char* defaultExt);
  void OnShellLoaded() override;
};

class TSaveCsvBookWnd : public TSaveBookWnd {
  Q_OBJECT
public:
  explicit TSaveCsvBookWnd(QWidget* parent = nullptr);

  // Tab, ";" or "," by the first checked button; "Inny:" gives the first
  // character of EOther, or "," when it is empty.
  char GetSeparator() const;
  // "," for "przecinek", "." otherwise.
  char GetDecimalSeparator() const;
  QByteArray GetDateFormat() const;
  int GetCharset() const;
  bool GetIncludeHeadingRow() const;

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
};

class TSaveHtmlBookWnd : public TSaveBookWnd {
  Q_OBJECT
public:
  explicit TSaveHtmlBookWnd(QWidget* parent = nullptr);
};

class TSaveXlsBookWnd : public TSaveBookWnd {
  Q_OBJECT
public:
  explicit TSaveXlsBookWnd(QWidget* parent = nullptr);
};

extern TSaveCsvBookWnd* SaveCsvBookWnd;
extern TSaveHtmlBookWnd* SaveHtmlBookWnd;
extern TSaveXlsBookWnd* SaveXlsBookWnd;
