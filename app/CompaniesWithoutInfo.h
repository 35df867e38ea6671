#pragma once
// The company folders of the multi-company storage that hold a company's
// files but neither its "info" file nor the deletion mark
// (storage/MultiStorage.h): a company whose description was lost, or one an
// earlier version of the program deleted (it removed the "info" file alone,
// so the two cannot be told apart on disk). None of them drops out of the
// program without a word, and none is listed or opened unasked:
//
// - the folder the index selects was the company open last (the open
//   company is never deleted): it is opened as ever, the start naming its
//   folder and its name, and its description is written back at the first
//   save of its data file;
// - the others are named at the first start in multiple mode, with their
//   names and books, and the user chooses: bring them back to the list
//   (the default: their descriptions are written at once, nothing of their
//   data changes), leave them deleted (the deletion mark is written: they
//   are never named again), or decide later (Anuluj, Escape: named again at
//   the next start). Until then the companies window shows them apart,
//   where each can be brought back or left deleted.
//
// Such a company is named by what its files hold: the taxpayer of the data
// file's newest book, else the settings' company name, else "firma z
// folderu NNN".
//
// Only the copy of the program that owns the company files asks or writes;
// a copy beside it only names the listed ones. GUI thread only; nothing
// raises, every failure is told.
#include <QList>
#include <QString>

namespace Multistorage {
class TMultiStorageItem;
}

// What a company folder's files tell of their company.
struct TFolderCompany {
  QString Name;       // empty when neither file names it
  QList<int> Years;   // the data file's books, ascending; empty when none or unread
};

// Reads the folder's data file (a store of its own; the program's store is
// not touched) and, where the data file names no company, its settings.
TFolderCompany FolderCompany(const QString& folder);
// The name the company of the storage's folder `name` is shown by.
QString FolderCompanyName(const TFolderCompany& company, const QString& name);
// How a list names the folder: "„Name” (folder NNN), księgi: 2016, 2017";
// without a name or books, it says so.
QString FolderCompanyText(const TFolderCompany& company, const QString& name);

// At the first start, once the index was read and the interrupted writes
// were cleaned up, before the company is read: names the listed companies
// whose info is missing, tells the open one and asks about the others (see
// above).
void TellCompaniesWithoutInfo();
// After the data file was written: the open company's missing description
// is written; a failure is left for the next start, which names it again.
void WriteMissingCompanyInfo();
// Lists the folder kept apart under its company's name and writes its
// description; the item. Where the description cannot be written the user
// is told: the company stays listed for this run and is named again at the
// next start. Null for a folder not kept apart.
Multistorage::TMultiStorageItem* BringCompanyBack(const QString& name);
// Writes the deletion mark into the folder kept apart; false after the
// user was told it could not be written.
bool LeaveCompanyDeleted(const QString& name);
