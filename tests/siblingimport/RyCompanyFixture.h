#pragma once
// A sibling company for tests: a temporary company folder whose data file
// "kx.dat" our own store engine writes with the sibling signatures, from
// sibling objects the test builds. Nothing is taken from elsewhere.
//
// Typical use: make documents with NewDocument (or any sibling object with
// the sibling factory), fill them, Store each, then Write. The folder and its
// files are removed when the fixture ends.
#include "foundation/DateTime.h"
#include "siblingimport/RyDBStorage.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

class TBasicDataObject;

namespace Rydataspace {
class TBasicDocument;
}

namespace SiblingTest {

class TRyCompanyFixture {
public:
  TRyCompanyFixture();

  // The company folder, without a trailing separator.
  QString Folder() const;
  // Folder() + "/kx.dat".
  QString DataFilePath() const;
  // The store that Write saves.
  Rydataspace::TRyDBStorage& Storage() { return FStorage; }

  // A complete new document of the kind's class (TypeIdOfDocumentKind) with
  // its kind, number and issue date set, made by the sibling factory; not
  // stored. Null for a kind without a document class.
  static std::unique_ptr<Rydataspace::TBasicDocument> NewDocument(unsigned kind, const QString& number,
                                                                  TDateTime issueDate);
  // Stores the object's whole tree as new objects (the object and its nodes
  // receive their ids) and returns the object's id.
  std::uint32_t Store(TBasicDataObject& object);
  // NewDocument, stored; its id.
  std::uint32_t AddDocument(unsigned kind, const QString& number, TDateTime issueDate);
  // Writes the store to "kx.dat", packed as a zip archive when zip is set.
  void Write(bool zip = false);

private:
  QTemporaryDir FFolder;
  Rydataspace::TRyDBStorage FStorage;
};

}  // namespace SiblingTest
