#pragma once
// The files of the multi-company storage that the program keeps for itself,
// as entries for the kept-files provider (platform/KeptFiles.h): in the
// working folder and in every company folder under the root, each switched
// file (the data file, the settings file, the legacy data file) with the
// previous copy a pair write keeps beside it, the company's "info" file, the
// records of unfinished pair writes and copies, what a copy of the program
// beside the owner kept aside there (storage/SecondCopyFiles.h) with the
// note of those told, and each switched folder (the automatic backups)
// whole; and the index file. Read from disk at each
// call, so a company added meanwhile is in. Nothing here throws.
#include <QStringList>

namespace Multistorage {

class TMultiStorage;

QStringList KeptCompanyFiles(const TMultiStorage& storage);

}  // namespace Multistorage
