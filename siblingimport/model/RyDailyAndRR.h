#pragma once
// Daily reports and RR invoices of the sibling program's data.
//
// A daily report (type 38, a TBasicInvoice) owns its report data (type 39,
// linked by 602), which owns the rows list (TDailyRecordsList, rows of type 40
// linked by 582). An RR invoice (type 45, a TRegularInvoiceBase) owns its data
// (type 46, linked by 732), which owns the rows list (TRRInvoiceRecordsList,
// rows of type 47 linked by 1942). Each row owns its product (583 / 1943) and
// then its quantity (584 / 1944). The flag suppresses each of them. Nothing
// here raises.
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RySaleDocuments.h"

#include <cstdint>

namespace Rydataspace {

class TDailyRecord : public TRegInvoiceRecordBase {
public:
  explicit TDailyRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TDailyRecordsList : public TRegularInvoiceRecordsListBase {
public:
  TDailyRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::DailyRecord, 42, owner, linkColumn) {}
};

class TDailyReportData : public TBasicDataObject {
public:
  explicit TDailyReportData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TDailyRecordsList* GetRecords() const { return FRecords; }

private:
  TDailyRecordsList* FRecords = nullptr;
};

class TDailyReport : public TBasicInvoice {
public:
  explicit TDailyReport(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TDailyReportData* GetReportData() const { return FData; }
  // A daily summary has no counterparty: null.
  TCustomer* GetSecondParty() const override { return nullptr; }

private:
  TDailyReportData* FData = nullptr;
};

class TRRInvoiceRecord : public TRegInvoiceRecordBase {
public:
  explicit TRRInvoiceRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
};

class TRRInvoiceRecordsList : public TRegularInvoiceRecordsListBase {
public:
  TRRInvoiceRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::RRInvoiceRecord, 43, owner, linkColumn) {}
};

class TRRInvoiceData : public TBasicDataObject {
public:
  explicit TRRInvoiceData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TRRInvoiceRecordsList* GetRecords() const { return FRecords; }

private:
  TRRInvoiceRecordsList* FRecords = nullptr;
};

class TRRInvoice : public TRegularInvoiceBase {
public:
  explicit TRRInvoice(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TRRInvoiceData* GetRRInvoiceData() const { return FData; }

private:
  TRRInvoiceData* FData = nullptr;
};

}  // namespace Rydataspace
