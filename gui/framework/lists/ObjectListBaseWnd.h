#pragma once
// TObjectListBaseWnd: the base of every window that lists stored business
// objects or lets the user pick some of them. It owns a predefined query
// (FQuery) whose result its embedded result frame (SelectResultFrame) shows,
// and offers one fixed set of commands through up to 17 action slots: open,
// add, add an object prepared outside the editor, delete, refresh, select
// all, show or hide the filter and search panels, pick, and the list
// outputs. Objects are opened and added through the one edit window a
// derived window names in FEditWnd, and deleted by one delete request. After
// an edit or an add, whichever way the editor was opened (the open command,
// its menu entry, a double click or Enter on the row), the object's row is
// the selected and current one in its place in the list's order. The delete
// question names the one object going as the list shows it (its first shown
// cell), or counts several.
//
// A derived window's constructor, after this one: puts its actions into the
// slots it uses and calls BindActions once (TObjectListBaseWndEx does this
// for its ready-made actions); sets FEditWnd and FObjectType; prepares FQuery
// and the result frame (id column, hidden columns, proportions, alignments,
// decimals); sets FSearchPanel, FFiltersPanel and FSidePanel when it has them.
//
// List windows are opened by the window manager (TXDI), which sets
// FCreatedByManager, calls ApplyXDIMode, translates the window, runs
// ExecuteQuery and ShowQueryResult and shows it modally (simple view) or as
// a child of the main window. Pick windows are shown modally by their
// callers, which read the picked rows from SelectResultFrame after OK.
//
// A row's object id is taken from the id column only when it is a positive
// number; a row without one is never opened or deleted. After a delete the
// company's data file is saved, as after every committed change. Store
// errors of the query and of loading an object pass to the caller (the
// application's exception box); a refused delete request is shown to the
// user with the store's reason and leaves the list as it was.
#include "datacore/LargeSet.h"
#include "foundation/BaseForm.h"
#include "gui/framework/edit/TableScriptParams.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
namespace Platform {
class TAtomicFile;
}
class TBasicDataObject;
class TListSearchFrame;
class TObjListSidePanelFrame;
class TObjectBaseWndEx;
class TProgressWnd;
struct TPDFParams;
struct TSignatureChoice;
class TReportFormatWnd;
class TReportOptionsWnd;
class TSelectQuery;
class TSelectRecord;
class TSelectResultFrame;

class TObjectListBaseWnd : public TBaseForm {
  Q_OBJECT
public:
  using TNotifyEvent = std::function<void(TObjectListBaseWnd* sender)>;
  using TObjectEvent = std::function<void(TObjectListBaseWnd* sender, std::int32_t id, TSelectRecord* record)>;
  using TAskRefreshEvent = std::function<void(TObjectListBaseWnd* sender, bool& refresh)>;
  using TColumnSet = TLargeSet<unsigned int, 0, 4096>;

  explicit TObjectListBaseWnd(QWidget* parent = nullptr);
  ~TObjectListBaseWnd() override;

  void OnBeforeShellLoad() override {}
  // The action captions from section "BASEOBJECTLISTWND".
  void OnShellLoaded() override;
  void MakeActive() override;

  virtual void ExecuteDefaultAction();
  virtual void OpenSelected();
  virtual void DeleteSelected();
  virtual void RefreshList();
  virtual void AddObject();
  virtual void AddExternalObject();
  // An object prepared outside the editor for AddExternalObject; the window
  // keeps it. Null here.
  virtual TBasicDataObject* CreateExternalObject();
  // The number of selected rows; with at least one the modal loop ends OK.
  virtual int PickSelected();
  virtual void ResultSelectionChanged();
  virtual void UpdateActionStates();
  virtual void AfterObjectAdded();
  virtual bool ConfirmDelete();
  virtual void AOpenExecute() { OpenSelected(); }
  virtual void AAddExecute() { AddObject(); }
  virtual void AAddExternalExecute() { AddExternalObject(); }
  virtual void ADeleteExecute() { DeleteSelected(); }
  virtual void ARefreshExecute() { RefreshList(); }
  virtual void APickExecute() { PickSelected(); }
  virtual void AShowSearchExecute();
  virtual void AShowFiltersExecute();
  virtual void ASelectAllExecute();
  virtual void BindActions();
  virtual void SetWindowCaption(const QString& text);
  virtual QString GetWindowCaption() const { return windowTitle(); }
  virtual void ExecuteQuery();
  virtual void ShowQueryResult();
  virtual void Reload() { RefreshList(); }
  virtual void ApplyXDIMode();
  virtual void PopupMenuAt(QWidget* control, QMenu* menu);
  // True for a window shown as a tool window (the pick windows).
  virtual bool IsPickWindow() const;

  // The list outputs (ObjectListBaseWndOutput.cpp). Each starts with its
  // option window (the print command also without one: every row and shown
  // column, titled with the caption); a file is written only after the user
  // agreed to replace an existing one, and never over the company's own
  // files.
  // Title, result and hidden columns into an option window before showing.
  virtual void InitReportWindow(TReportOptionsWnd* window);
  // The period the list shows, for the titles of its outputs; empty for a
  // list without a period filter and while it shows all dates.
  virtual QString GetReportPeriod() const { return {}; }
  // The outputs' title: the caption, with the period when there is one.
  virtual QString GetReportTitle() const;
  virtual void BeforeCsvExport(TReportOptionsWnd* window) {}
  virtual void BeforeXlsExport(TReportOptionsWnd* window) {}
  virtual void BeforeHtmlExport(TReportOptionsWnd* window) {}
  virtual void ExportCsv();
  virtual void ExportXls();
  virtual void ExportHtml();
  // Prints, or previews and prints from the preview; a preview closed
  // without printing brings the options window back.
  virtual void PrintList();
  virtual void PreviewList();
  virtual void PrinterSetup();
  virtual void EditPrintFormat();
  // The printable table in renderer markup, with the report format.
  virtual void MakeTableReport(QStringList& lines);
  virtual void FillTableScriptParams(TTableScriptParams& params, TReportOptionsWnd* window);
  // The cells: the titles of the columns in the set the list shows, then one
  // text per such column of each written row.
  virtual void ExportHeader(QStringList& lines, TColumnSet columns, TTableScriptType kind);
  virtual void ExportRow(QStringList& lines, TSelectRecord* record, TColumnSet columns, TTableScriptType kind);
  virtual void ExportRows(QStringList& lines, bool selectedOnly, TColumnSet columns, TTableScriptType kind);
  // Summary rows after the rows; none here (false).
  virtual bool ExportSummary(QStringList& lines, bool selectedOnly, TColumnSet columns, TTableScriptType kind);
  virtual void ApplyReportPageSettings(TTableScriptParams& params);
  virtual void BeforeMakeTableScript(TTableScriptParams& params) {}
  virtual void AfterMakeTableScript(TTableScriptParams& params) {}
  virtual void LoadPrintFormatWindow();
  virtual void SavePrintFormatWindow();
  // PDF: whether PDF files can be written here (said when not); the hook
  // after the PDF options window was prepared; the PDF table, on the page
  // of the list PDFs with the options window, else on the printer's page
  // with the path asked. Podgląd... shows the PDF preview first; closing it
  // without saving brings the options window back.
  virtual bool CheckPdfAvailable();
  virtual void BeforePdfExport(TReportOptionsWnd* window) {}
  virtual void ExportPdf();

  // The per-object output (ObjectListBaseWndObjects.cpp): the document of
  // each listed (or each selected) object printed, or saved as one PDF file
  // each and optionally signed, with progress and Abort. An object whose
  // file was written earlier in the run gets a numbered name; a file from
  // before the run is replaced, whole, only after Yes (No ends the run).
  virtual void OutputSelectedObjects(bool selectedOnly, bool toPdf, bool sign);
  // Hooks of the per-object output. The object's document in renderer
  // markup; none here.
  virtual void MakeObjectDocument(TBasicDataObject* object, QStringList& lines) {}
  // The text the progress window shows for the object; false passes it over.
  virtual bool GetObjectDocumentTitle(TBasicDataObject* object, QString& title) { return true; }
  // The folder and the file name without ".pdf" of the object's PDF; an
  // empty folder or name passes the object over. Characters a file name
  // cannot hold become "_", so the file stays in the folder.
  virtual void GetObjectPdfPath(TBasicDataObject* object, QString& folder, QString& fileName) {}
  // An object the window holds for the row, which stays the window's; null:
  // the run loads the row's object itself and frees it after.
  virtual TBasicDataObject* FindObjectForOutput(TSelectRecord* record) { return nullptr; }

  // The minimum size a window without its own gets at the screen's pixels
  // per inch: 700 x 450 at 120, scaled in integer arithmetic.
  static QSize DefaultMinimumSize(int pixelsPerInch);

  TSelectResultFrame* SelectResultFrame = nullptr;
  // Parent of the window's actions.
  QObject* ActionList = nullptr;

  QAction* FAOpen = nullptr;
  QAction* FAAdd = nullptr;
  QAction* FAAddExternal = nullptr;
  QAction* FADelete = nullptr;
  QAction* FARefresh = nullptr;
  QAction* FACsv = nullptr;
  QAction* FAPick = nullptr;
  QAction* FAPrint = nullptr;
  QAction* FAPrintFormat = nullptr;
  QAction* FAPrinter = nullptr;
  QAction* FAPreview = nullptr;
  QAction* FAHtml = nullptr;
  QAction* FAShowFilters = nullptr;
  QAction* FAShowSearch = nullptr;
  QAction* FASelectAll = nullptr;
  QAction* FAXls = nullptr;
  QAction* FAPdf = nullptr;
  bool FCreatedByManager = false;
  std::unique_ptr<TSelectQuery> FQuery;
  TObjectBaseWndEx* FEditWnd = nullptr;
  std::uint32_t FObjectType = 0;
  bool FReadOnly = false;
  QWidget* FSearchPanel = nullptr;
  QWidget* FFiltersPanel = nullptr;
  TObjListSidePanelFrame* FSidePanel = nullptr;
  bool FColumnWidthsPending = true;
  bool FConfirmDelete = true;
  bool FRefreshAfterAdd = true;
  bool FRefreshAfterEdit = true;
  bool FRefreshAfterDelete = true;
  TNotifyEvent FOnObjectsDeleted;
  TObjectEvent FOnObjectAdded;
  TObjectEvent FOnObjectEdited;
  TAskRefreshEvent FOnAskRefreshAfterAdd;
  TAskRefreshEvent FOnAskRefreshAfterEdit;
  TAskRefreshEvent FOnAskRefreshAfterDelete;
  // The option windows of the outputs: the installed global ones at
  // construction; a derived window may clear one (no print options window:
  // the print command prints at once) or put its own.
  TReportOptionsWnd* FCsvReportWnd = nullptr;
  TReportOptionsWnd* FXlsReportWnd = nullptr;
  TReportOptionsWnd* FHtmlReportWnd = nullptr;
  TReportOptionsWnd* FPrintReportWnd = nullptr;
  TReportOptionsWnd* FPdfReportWnd = nullptr;
  TReportFormatWnd* FPrintFormatWnd = nullptr;
  // The preview window of the printouts; null: the shared one.
  TBaseForm* FPreviewWnd = nullptr;
  bool FPrecisePreview = false;
  // The list PDFs' pages written as page images.
  bool FPdfAsImages = false;
  // The progress windows of the per-object output, not owned; null: the
  // window's own.
  TProgressWnd* FPrintProgressWnd = nullptr;
  TProgressWnd* FPdfProgressWnd = nullptr;
  // True while a per-object output runs.
  bool FOutputBusy = false;
  // The PDF files written by the current per-object run, lower-cased.
  QStringList FOutputFiles;

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;
  void changeEvent(QEvent* event) override;

  // The object id of a selected record: its id-column text when that is a
  // positive number, else 0 (such a row names no stored object).
  std::uint32_t RecordObjectId(const TSelectRecord* record) const;
  // Shows the edit window modally over this window after SetMode(mode);
  // true when it closed with OK.
  bool RunEditWindow(int mode);
  // Re-runs the query unless the policy flag is off and the ask event keeps
  // it off; true when it ran.
  bool RefreshByPolicy(bool always, const TAskRefreshEvent& ask);
  // The object's row, after an edit or an add, is the selected and current
  // one, scrolled into view wherever the list's order put it.
  void ChooseObjectRow(std::int32_t id);
  // Enables each output command whose service and option window are in
  // place now; run when the actions are bound and at every showing.
  void UpdateOutputActions();

  // The columns no output writes: the list's hidden ones and the id column
  // when it is not shown.
  TColumnSet ExportHiddenColumns() const;

private:
  void ApplyColumnWidthsOnce();
  // The per-object output's steps for one row: false stops the run.
  bool OutputObject(TSelectRecord* record, TProgressWnd& progress, bool toPdf, bool sign,
                    const TSignatureChoice& signature);
  // Where the object's PDF goes; false stops the run, and an empty path
  // passes the object over.
  bool ObjectPdfPath(TBasicDataObject* object, QString& path);
  // Signs the written file, asking for the password unless the printing
  // service keeps it for this certificate; false when the user gave up.
  bool SignObjectPdf(const QString& path, const TSignatureChoice& signature);
  std::unique_ptr<TProgressWnd> FOwnProgressWnd;
  void BindOutputActions();
  // Fills the option window for one opening: the title, the result, the
  // hidden columns, then `before` (may be null).
  void OpenReportWindow(TReportOptionsWnd& window, void (TObjectListBaseWnd::*before)(TReportOptionsWnd*));
  // False, after telling the user, when the window asks for only the
  // selected rows and none is selected.
  bool RowsChosen(const TReportOptionsWnd& window) const;
  // Opens the option window and shows it until it ends with OK and, for a
  // file output, its file may be written and the content `make` makes with
  // its choices (when given) is accepted in its character set; false when
  // the user gave up.
  bool RunReportWindow(TReportOptionsWnd& window, void (TObjectListBaseWnd::*before)(TReportOptionsWnd*),
                       bool writesFile, const std::function<void()>& make = {});
  // The print window's choice carried out: true when done (printed, or
  // nothing to do), false when the window is to come back (the preview
  // closed without printing, the print refused or failed).
  bool PrintChosen(TReportOptionsWnd& window);
  // The PDF output: the table of the list on the window's page (the
  // printer's without a window) and the PDF record to write it with.
  void MakePdfOutput(TReportOptionsWnd* window, QStringList& output, TTableScriptParams& table, TPDFParams& pdf);
  // The PDF window's choice carried out: true when done (written, or its
  // failure told), false when the window is to come back (its file refused,
  // the preview closed without saving).
  bool SavePdfChosen(TReportOptionsWnd& window);
  // Writes the file named in the window through `write`, then opens it or
  // says it was saved; a failure is shown instead. True when written.
  bool WriteReportFile(const TReportOptionsWnd& window, const std::function<void(Platform::TAtomicFile&)>& write);
  // The spreadsheet and HTML outputs: the option window, the table script
  // of the given form, the file.
  void ExportTableFile(TReportOptionsWnd& window, void (TObjectListBaseWnd::*before)(TReportOptionsWnd*),
                       TTableScriptType form);
};
