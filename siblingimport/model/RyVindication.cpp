#include "siblingimport/model/RyVindication.h"

namespace Rydataspace {

TVindicationDocumentData::TVindicationDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::VindicationDocumentData, owner, linkColumn, false, bare) {}

TVindicationDocument::TVindicationDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDocument(owner, linkColumn, bare) {
  if (!bare) {
    FVindicationData = new TVindicationDocumentData(this, 1402);
  }
}

TReminderRecord::TReminderRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ReminderRecord, owner, linkColumn, false, bare) {}

TReminderData::TReminderData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ReminderData, owner, linkColumn, false, bare) {
  if (!bare) {
    FAppointedDate = new TAppointedDate(this, 1252);
    FRecords = new TReminderRecordsList(this, 1230, 0);
  }
}

TReminder::TReminder(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TVindicationDocument(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TReminderData(this, 1272);
  }
  TypeId = RyType::Reminder;
}

TInterestNoteRecord::TInterestNoteRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::InterestNoteRecord, owner, linkColumn, false, bare) {}

TInterestNoteData::TInterestNoteData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::InterestNoteData, owner, linkColumn, false, bare) {
  if (!bare) {
    FPaymentTerms = new TPaymentTerms(this, 1342);
    FRecords = new TInterestNoteRecordsList(this, 1320, 0);
    FPayments = new TInterestNotePaymentsList(this, 1192, 1193);
  }
}

TInterestNote::TInterestNote(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TVindicationDocument(owner, linkColumn, false) {
  if (!bare) {
    FData = new TInterestNoteData(this, 1362);
  }
  TypeId = RyType::InterestNote;
}

}  // namespace Rydataspace
