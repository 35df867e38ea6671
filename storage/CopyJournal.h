#pragma once
// Replacing several files of one folder as one set, so that an interruption
// (a crash, a kill, a power cut) never leaves the folder with some files of
// the new set and some of the old: a company's data file always goes with
// the settings file it was copied with.
//
// The new files are first written whole under their temporary names
// (Platform::TAtomicFile::Stage; a copied set's kind of temporary,
// TTemporary::CopiedSet, made by the caller). Then a journal naming each temporary file
// and its target is written into the folder, and only then is each renamed
// over its target; the journal goes last. An interruption before the journal
// stands leaves only temporary files, which the start-up's leftover removal
// clears: the old set stays, and the new one is still where it was copied
// from. An interruption after it leaves the journal,
// and FinishInterruptedCopy renames what is still waiting: the new set. A
// journal of a set still being replaced looks the same: only the program
// that holds the data root (no other copy of it runs) may finish one.
//
// Throws EFileError when the set cannot be written or replaced; after the
// journal stands, a failed rename leaves the journal for the next start.
#include "platform/AtomicFile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Multistorage {

// The journal's name in the folder; no temporary name of the atomic writer.
inline constexpr char CopyJournalName[] = ".zk-copy-journal";

// Replaces the targets of `files` (all in `folder`, content written, none
// committed) as one set.
void ReplaceAsOneSet(const QString& folder, std::vector<std::unique_ptr<Platform::TAtomicFile>>& files);

// Finishes a replacement that an interruption left in `folder`: every
// temporary file the journal names that still exists replaces its target,
// then the journal is removed. True when a journal was found and read (one
// that cannot be read, or is no regular file, is left where it is). Names that are
// not plain file names of the folder are ignored; nothing is thrown.
bool FinishInterruptedCopy(const QString& folder);

// The temporary files (plain names) a journal left in `folder` names, which
// FinishInterruptedCopy puts in place; empty when there is none. False when
// a journal stands that cannot be read: any temporary file of the folder
// may then be one it names. Nothing is thrown.
bool CopyJournalTemporaries(const QString& folder, QStringList& names);

}  // namespace Multistorage
