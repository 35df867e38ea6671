#include "siblingimport/model/RyDailyAndRR.h"

namespace Rydataspace {

TDailyRecord::TDailyRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::DailyRecord, owner, linkColumn, bare) {
  CreateProductAndQuantity(583, 584);
}

TDailyReportData::TDailyReportData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::DailyReportData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TDailyRecordsList(this, 582);
  }
}

TDailyReport::TDailyReport(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicInvoice(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TDailyReportData(this, 602);
  }
  TypeId = RyType::DailyReport;
}

TRRInvoiceRecord::TRRInvoiceRecord(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegInvoiceRecordBase(RyType::RRInvoiceRecord, owner, linkColumn, bare) {
  CreateProductAndQuantity(1943, 1944);
}

TRRInvoiceData::TRRInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::RRInvoiceData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TRRInvoiceRecordsList(this, 1942);
  }
}

TRRInvoice::TRRInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegularInvoiceBase(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TRRInvoiceData(this, 732);
  }
  TypeId = RyType::RRInvoice;
}

}  // namespace Rydataspace
