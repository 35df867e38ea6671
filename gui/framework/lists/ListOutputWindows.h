#pragma once
// What a list window needs of the option windows its outputs start with,
// and the installed global windows (one each, serving every list window).
// The option windows live in a later folder (gui/filters), which installs
// them at start-up; while none is installed, the list window keeps the
// command that needs it disabled.
//
// A list window hands an option window its caption as the title, its query
// result (not owned) and its hidden columns before every showing, shows it
// modally through the modal road, and reads the choices after OK.
#include "datacore/LargeSet.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class TBaseForm;
class TSelectResult;

class TReportOptionsWnd {
public:
  using TColumnSet = TLargeSet<unsigned int, 0, 4096>;
  // What a window offering several actions was ended with.
  enum TAction : int { raNone = 0, raPrint = 1, raPreview = 2 };

  virtual ~TReportOptionsWnd() = default;

  // The window itself, for its modal run.
  virtual TBaseForm& OptionsForm() = 0;
  virtual void SetTitle(const QString& title) = 0;
  virtual QString GetTitle() const = 0;
  virtual void SetResult(TSelectResult* result) = 0;
  virtual void SetHiddenColumns(const TColumnSet& columns) = 0;
  // 1 when only the selected rows are wanted, else 0.
  virtual int GetSelectedRowsOnly() const = 0;
  virtual TColumnSet GetSelectedColumns() const = 0;
  virtual int GetSelectedColumnCount() const = 0;
  // The id of the n-th ticked column, from 0; 0 past the last.
  virtual std::int32_t GetSelectedColumn(int n) const = 0;
  virtual bool IsColumnSelected(std::int32_t columnId) const = 0;
  virtual QString GetFileName() const = 0;
  // The file a file-writing window offers; a window writing none ignores it.
  virtual void SetFileName(const QString& fileName) = 0;
  virtual bool GetShowSaved() const = 0;
  virtual int GetAction() const = 0;
  virtual void BeforeExport() = 0;

  // The CSV window's format; the others answer the defaults.
  virtual char GetSeparator() const { return ','; }
  virtual char GetDecimalSeparator() const { return ','; }
  virtual QByteArray GetDateFormat() const { return QByteArrayLiteral("DD-MM-YYYY"); }
  virtual int GetCharset() const { return 12; }
  virtual bool GetIncludeHeadingRow() const { return false; }
  // Runs `make`, which makes the file's content with the window's choices,
  // after OK and before anything is written: true when the content may be
  // written. The CSV window says so when the chosen character set cannot
  // hold a text and asks; the others hold every character.
  virtual bool AcceptEncoded(const std::function<void()>& make)
  {
    make();
    return true;
  }
  // The PDF window: true when it was ended with its preview button.
  virtual bool GetPreviewRequested() const { return false; }
};

// The font and margins of a printout, as the print format window edits
// them (size in points, margins in mm).
class TReportFormatWnd {
public:
  virtual ~TReportFormatWnd() = default;

  virtual TBaseForm& OptionsForm() = 0;
  virtual void SetFontName(const QString& name) = 0;
  virtual QString GetFontName() const = 0;
  virtual void SetFontSize(int size) = 0;
  virtual int GetFontSize() const = 0;
  virtual int GetMarginLeft() const = 0;
  virtual void SetMarginLeft(int value) = 0;
  virtual int GetMarginRight() const = 0;
  virtual void SetMarginRight(int value) = 0;
  virtual int GetMarginTop() const = 0;
  virtual void SetMarginTop(int value) = 0;
  virtual int GetMarginBottom() const = 0;
  virtual void SetMarginBottom(int value) = 0;
};

// The installed windows; null until installed.
struct TListOutputWindows {
  TReportOptionsWnd* Csv = nullptr;
  TReportOptionsWnd* Xls = nullptr;
  TReportOptionsWnd* Html = nullptr;
  TReportOptionsWnd* Print = nullptr;
  TReportOptionsWnd* Pdf = nullptr;
  TReportFormatWnd* PrintFormat = nullptr;
};

TListOutputWindows& ListOutputWindows();
