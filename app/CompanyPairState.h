#pragma once
// Whether the company's two files on disk are a pair the program may work
// on. A pair write (storage/CompanyFilePair.h) cut short or failed late
// leaves a record; while the previous files it names cannot be put back,
// the data file and the settings file may belong to two companies. Then no
// road writes either file, backs the data file up as the company's, or
// restores a backup into the company: each says why (the files, the cause,
// what the user can do), and the close and a company switch ask before they
// go on without writing anything.
//
// The pair is put back, and may stand apart, at three moments: the load of
// the company (the first start or a switch; the company is then not opened
// for work: neither file is read), the end of a pair write of held
// restored books, and when this copy takes the files over from a copy that
// ended. In the last two the program holds books of its own: each later
// save tries the put-back again first (RetryCompanyPairPutBack, which the
// roads that write reach through TCompanyFiles::CompanyFileAccess), and
// goes on once it succeeds. A copy that does not own the company's files
// never puts a pair back: at its load a record standing in the company's
// folder keeps the company not opened, as a failed put-back does.
//
// CompanyPairApart only answers: it never touches the disk, so a message
// chosen on it after a failure is chosen on the state that failure left.
//
// One state for the current company; GUI thread only. Nothing raises.
#include <QByteArray>
#include <QString>

#include <exception>

// Where the put-back failed.
enum class TPairApartAt {
  Load,       // the company's files were not read: nothing may be written until a reload
  PairWrite,  // held restored books could not be written and their previous files not put back
  TakeOver,   // this copy took over the files from a copy that ended during a pair write
  BesideOwner,  // another running copy owns the files and the record of its pair write stood at the
                // load: nothing was read, and this copy puts nothing back
  LaterFormat,  // a later version of the program wrote the data file: it and the settings file are
                // not read, and nothing is written over or beside them
};

// Puts back a pair write an interruption left for the company's data file
// and settings file. Returns false when it could not: the pair then stands
// apart (`at`). `told` receives the message for the user (empty when there
// was nothing to put back).
bool PutBackCompanyPair(const QString& dataPath, const QString& settingsPath, TPairApartAt at, QString* told);
// The pair stands apart after a pair write (TPairApartAt::PairWrite).
void SetCompanyPairApart(const QString& dataPath, const QString& settingsPath, TPairApartAt at,
                         std::exception_ptr why);
// Another company is loaded: whatever stood apart was the previous one's.
void ForgetCompanyPairApart();
// Whether the current company's pair stands apart; reads nothing.
bool CompanyPairApart();
// Whether the current company was not read because its pair stood apart
// (TPairApartAt::Load or BesideOwner) or its data file is of a later
// format: then nothing of the program's is the company's, and only a load
// of the company mends that.
bool CompanyNotRead();
// The company's data file is of a later version's format `signature`
// (TPairApartAt::LaterFormat): the company is not opened. Leaving it asks
// nothing, as the program holds nothing of it. `told` receives why.
void SetCompanyOfLaterFormat(const QString& dataPath, const QString& settingsPath, const QByteArray& signature,
                             QString* told);
// Whether the current company was not read for its data file's later format.
bool CompanyOfLaterFormat();
// Where the program holds books of its own (TPairApartAt::PairWrite or
// TakeOver), tries the put-back once more; true when the pair stands
// together now. Tells nothing: the put-back was told as the next save's.
bool RetryCompanyPairPutBack();
// Whether the record of a pair write stands in the folder of the company
// file `dataPath` (read from the disk now).
bool PairRecordStands(const QString& dataPath);
// At the load of the company in a copy that does not own its files: a
// record standing there keeps the company not opened (BesideOwner). False
// then, `told` receiving why. Asked before the files are read and again
// after (a pair write may have begun in between). What the user can do
// follows from who left the record: one older than the owner's hold on the
// files (InstanceLockPath) the owner met as it began and could not put
// back, so the sure way is to end both copies and start again; a newer one
// is the owner's own write, which its next write of the company's files
// finishes or puts back.
bool CheckPairBesideOwner(const QString& dataPath, const QString& settingsPath, QString* told);
// At the load in a copy that does not own the files: the settings file was
// replaced while this copy read the pair, every time it read it, so what it
// read may be two moments' files. The company is not opened (BesideOwner);
// `told` receives why.
void SetFilesChangingBesideOwner(const QString& dataPath, const QString& settingsPath, QString* told);
// The statement of why nothing is written, naming the company, its files,
// the cause and what to do.
QString CompanyPairApartText();
// Why the put-back the pair stands apart for failed, as last found, in the
// user's language; empty when none did.
QString CompanyPairPutBackFailureText();
// The cause of a failed put-back (`why` of PutBackInterruptedPair), in
// the user's language.
QString PutBackFailureText(const std::exception_ptr& why);
// The company whose files are in `folder`: its name in the company list,
// else the folder.
QString CompanyOfFolderText(const QString& folder);
