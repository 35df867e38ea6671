#pragma once
// Output of finished documents (printout markup): a preview on screen, a
// print job on the current printer, a PDF file; and the signing of PDF
// files. Every job drives the renderer through one job record and, when
// asked, shows the progress window, whose Anuluj stops the job: a print job
// is then aborted and reaches no printer, and no PDF file is written.
//
// One job runs at a time: a call made while another job runs (a preview
// window is open, or a job is drawing) is refused as a failure. Without any
// printer installed, preview and PDF output work on an A4 sheet, and
// printing does nothing and answers false.
//
// Printing jobs report failures quietly (false, or mrCancel), except two
// that raise: a PDF file that cannot be written (EFileError with the
// writer's reason), and SignPDF, with the texts of section [PRINTING]. PDF
// files are written whole or not at all.
#include "gui/framework/edit/DocumentPrinting.h"

#include <QByteArray>
#include <QSize>
#include <QStringList>

class QIODevice;
class QWidget;
class TPrintPreviewWnd;

// The markup lines as the renderer reads them: each line with CR LF.
QByteArray ScriptToBuffer(const QStringList& script);

// The current printer's whole sheet in pixels at `dpi` (each side floored).
QSize SheetAtResolution(int dpi);

// Shows the document in the preview window (the shared one when `wnd` is
// null) modally; mrOk when the user asked to print there, otherwise mrCancel
// (also when the document cannot be read or laid out). The list form also
// lends the list to the window, for a rebuild after a change of paper.
// `window` is the window whose printout it shows: pages chosen in the
// preview's own printer set-up go to its print when the user prints there
// (null: to the next print, whatever it is).
int PreviewDocument(QIODevice& script, bool showProgress, TPrintPreviewWnd* wnd = nullptr, bool precise = false,
                    QWidget* window = nullptr);
int PreviewDocument(QStringList& script, bool showProgress, TPrintPreviewWnd* wnd = nullptr, bool precise = false,
                    QWidget* window = nullptr);
int PreviewDocument(const QByteArray& script, bool showProgress, TPrintPreviewWnd* wnd = nullptr, bool precise = false,
                    QWidget* window = nullptr);

// Prints pages pageFrom to pageTo (from 1; 0 and 0: all) as one job titled
// with the document's title. With 0 and 0 a print started from `window`
// (null: from none) prints the pages chosen in that window's printer set-up
// (TPrinterService::TakeChosenPages), and every page when none were chosen
// there.
bool PrintDocument(QIODevice& script, bool showProgress, int pageFrom = 0, int pageTo = 0,
                   const QWidget* window = nullptr);
bool PrintDocument(const QStringList& script, bool showProgress, int pageFrom = 0, int pageTo = 0,
                   const QWidget* window = nullptr);
void PrintDocument(const QByteArray& script, bool showProgress, int pageFrom = 0, int pageTo = 0,
                   const QWidget* window = nullptr);

// Writes the document as a PDF file: to `fileName`, or with AskForPath to
// the file the user chooses (kept in params.UsersPath; the dialog asks
// before replacing a file). True when the file was written; false when the
// job was cancelled or the document cannot be read. A file that cannot be
// written raises the writer's EFileError once the job has ended, and no
// file is left of it.
bool SaveDocumentToPDF(QIODevice& script, const QString& fileName, TPDFParams& params, bool showProgress);
bool SaveDocumentToPDF(const QStringList& script, const QString& fileName, TPDFParams& params, bool showProgress);
bool SaveDocumentToPDF(const QByteArray& script, const QString& fileName, TPDFParams& params, bool showProgress);

// Portrait A4 at 300 dpi, vector pages, no path question.
void InitPDFParams(TPDFParams& params);
// The current printer's orientation and sheet (as in portrait, rounded to
// whole millimetres), 300 dpi, vector pages.
void InitPDFParamsFromPrinter(TPDFParams& params);

// Signs the input file into the output file, which may be the input itself;
// the signed file replaces its target only whole. Raises Exception with the
// text to show on any failure; nothing is written then.
void SignPDF(const TPDFSignatureParams& params);

// The name the PDF save dialog proposes: the file name when it is not
// blank, else the title with "/", "\" and ":" made "_", else "Wydruk";
// ".pdf" appended unless the name ends with it.
QString ProposedPDFName(const QString& fileName, const QString& title);

// Whether a job is running now.
bool PrintJobRunning();

// Makes the shared preview, PDF preview, page-range and progress windows
// that are not made yet; the start-up calls it, and every job makes sure of
// them.
void CreatePrintingWindows();
