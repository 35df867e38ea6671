/*
 * Makes sibling documents, keeps them in a store set up with the sibling factory and saves that
 * store as "kx.dat" in a temporary folder. AddDocument is NewDocument followed by Store, and Write
 * saves what the store holds at that moment, so it comes after the last Store.
 */
#include "tests/siblingimport/RyCompanyFixture.h"

#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyDocumentKinds.h"

#include <stdexcept>

namespace SiblingTest {

TRyCompanyFixture::TRyCompanyFixture() : FStorage(Rydataspace::RyDataObjectFactory()) {
  // QTemporaryDir does not throw when it cannot make its folder, so the failure is raised here,
  // before a test tries to write there.
  if (!FFolder.isValid()) {
    throw std::runtime_error("no temporary folder for the sibling company");
  }
}

QString TRyCompanyFixture::Folder() const { return FFolder.path(); }

QString TRyCompanyFixture::DataFilePath() const { return FFolder.filePath(QStringLiteral("kx.dat")); }

std::unique_ptr<Rydataspace::TBasicDocument> TRyCompanyFixture::NewDocument(unsigned kind, const QString& number,
                                                                            TDateTime issueDate) {
  const Rydataspace::TRyFactoryScope sibling;
  std::unique_ptr<TBasicDataObject> object(
      Rydataspace::RyDataObjectFactory().CreateObject(Rydataspace::TypeIdOfDocumentKind(kind), false));
  auto* document = dynamic_cast<Rydataspace::TBasicDocument*>(object.get());
  if (document == nullptr || document->GetDocumentData() == nullptr) {
    return nullptr;
  }
  // Ownership moves only after both checks have passed; on the null return above, the first
  // pointer still deletes the object.
  object.release();
  Rydataspace::TBasicDocumentData& data = *document->GetDocumentData();
  data.DocumentKind = kind;
  data.Number = number;
  data.IssueDate = issueDate;
  return std::unique_ptr<Rydataspace::TBasicDocument>(document);
}

std::uint32_t TRyCompanyFixture::Store(TBasicDataObject& object) {
  const Rydataspace::TRyFactoryScope sibling;
  FStorage.SaveObjectTree(&object);
  // Read after the save, because saving is what gives the object its id.
  return object.Id;
}

std::uint32_t TRyCompanyFixture::AddDocument(unsigned kind, const QString& number, TDateTime issueDate) {
  const std::unique_ptr<Rydataspace::TBasicDocument> document = NewDocument(kind, number, issueDate);
  if (document == nullptr) {
    throw std::invalid_argument("no document class for the kind");
  }
  // The document is destroyed on return; the caller keeps only the id.
  return Store(*document);
}

void TRyCompanyFixture::Write(bool zip) { FStorage.SaveToFile(DataFilePath(), zip); }

}  // namespace SiblingTest
