#pragma once
// Reminders and interest notes of the sibling program's data.
//
// Both are vindication documents (TVindicationDocument, a TBasicDocument),
// which own their interest settings (TVindicationDocumentData, type 67,
// linked by 1402). A reminder (type 61) owns its data (type 62, linked by
// 1272), which owns an appointed date (1252) and the reminder's records
// (type 60, list linked by 1230). An interest note (type 66) always builds
// its base part complete and owns its data (type 65, linked by 1362), which
// owns its payment terms (1342), its records (type 64, list linked by 1320)
// and its payments (list linked by 1192, owner type in 1193). The flag
// suppresses each of them unless said otherwise. Nothing here raises.
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyPayments.h"

#include <cstdint>

namespace Rydataspace {

class TVindicationDocumentData : public TBasicDataObject {
public:
  explicit TVindicationDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                    bool bare = false);
};

class TVindicationDocument : public TBasicDocument {
public:
  explicit TVindicationDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TVindicationDocumentData* GetVindicationData() const { return FVindicationData; }

private:
  TVindicationDocumentData* FVindicationData = nullptr;
};

class TReminderRecord : public TBasicDataObject {
public:
  explicit TReminderRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TReminderRecordsList : public TItemsListBase<TReminderRecord, RyType::ReminderRecord, 66> {
public:
  using TItemsListBase::TItemsListBase;
};

class TReminderData : public TBasicDataObject {
public:
  explicit TReminderData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TAppointedDate* GetAppointedDate() const { return FAppointedDate; }
  TReminderRecordsList* GetRecords() const { return FRecords; }

private:
  TAppointedDate* FAppointedDate = nullptr;
  TReminderRecordsList* FRecords = nullptr;
};

class TReminder : public TVindicationDocument {
public:
  explicit TReminder(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TReminderData* GetReminderData() const { return FData; }

private:
  TReminderData* FData = nullptr;
};

class TInterestNoteRecord : public TBasicDataObject {
public:
  explicit TInterestNoteRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TInterestNoteRecordsList : public TItemsListBase<TInterestNoteRecord, RyType::InterestNoteRecord, 68> {
public:
  using TItemsListBase::TItemsListBase;

  // The interest of the note's records; 0 while the records carry no amounts.
  virtual Currency GetTotalInterest() const { return Currency(); }
};

class TInterestNoteData : public TBasicDataObject {
public:
  explicit TInterestNoteData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TPaymentTerms* GetPaymentTerms() const { return FPaymentTerms; }
  TInterestNoteRecordsList* GetRecords() const { return FRecords; }
  TInterestNotePaymentsList* GetPayments() const { return FPayments; }

private:
  TPaymentTerms* FPaymentTerms = nullptr;
  TInterestNoteRecordsList* FRecords = nullptr;
  TInterestNotePaymentsList* FPayments = nullptr;
};

class TInterestNote : public TVindicationDocument {
public:
  explicit TInterestNote(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TInterestNoteData* GetInterestNoteData() const { return FData; }

private:
  TInterestNoteData* FData = nullptr;
};

}  // namespace Rydataspace
