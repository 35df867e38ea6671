#pragma once
// The save-as dialogs of the book exports: where an HTML or XLS export of a
// month goes (a CSV export asks through the CSV window of the list outputs,
// gui/filters/CsvReportWnd.h). Each exists once and keeps the path the user
// left in it. The dialogs write nothing; the caller reads the choices after
// OK. Each window's section holds its file filter ("Filter") besides its
// captions.
#include "gui/framework/dialogs/SaveFileWnd.h"

// The base of the two: the default extension and the file filter of the
// window's own section.
class TSaveBookWnd : public TSaveFileWnd {
  Q_OBJECT
public:
  TSaveBookWnd(QWidget* parent, const char* name, const char* defaultExt);
  void OnShellLoaded() override;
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

extern TSaveHtmlBookWnd* SaveHtmlBookWnd;
extern TSaveXlsBookWnd* SaveXlsBookWnd;
