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
// save tries the put-back again first, and goes on once it succeeds.
//
// One state for the current company; GUI thread only. Nothing raises.
#include <QString>

#include <exception>

// Where the put-back failed.
enum class TPairApartAt {
  Load,       // the company's files were not read: nothing may be written until a reload
  PairWrite,  // held restored books could not be written and their previous files not put back
  TakeOver,   // this copy took over the files from a copy that ended during a pair write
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
// Whether the current company's pair stands apart now; where the program
// holds books of its own, the put-back is tried once more first.
bool CompanyPairApart();
// Whether the current company was not opened for work: its pair stood apart
// at its load, so neither file was read (TPairApartAt::Load). Tries nothing.
bool CompanyNotOpened();
// The statement of why nothing is written, naming the company, its files,
// the cause and what to do.
QString CompanyPairApartText();
// The cause of a failed put-back (`why` of PutBackInterruptedPair), in
// the user's language.
QString PutBackFailureText(const std::exception_ptr& why);
// The company whose files are in `folder`: its name in the company list,
// else the folder.
QString CompanyOfFolderText(const QString& folder);
