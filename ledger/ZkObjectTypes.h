#pragma once
// The object type ids of the ledger's business objects. The factory, the
// store's containers, the requests, the object XML and the CSV exchange name
// objects by these numbers, and stored data carries them: they never change.
#include <cstdint>

namespace Zkdataspace::ZkType {

constexpr std::uint16_t MemoDictItem = 11;  // the data core's memo dictionary entry
constexpr std::uint16_t Customer = 16;
constexpr std::uint16_t CustomersDirItem = 17;
constexpr std::uint16_t BookItem = 18;
constexpr std::uint16_t VatItem = 19;
constexpr std::uint16_t BookMonth = 20;
constexpr std::uint16_t Book = 21;
constexpr std::uint16_t Company = 22;
constexpr std::uint16_t Partner = 23;
constexpr std::uint16_t EquipmentRecordItem = 24;
constexpr std::uint16_t EquipmentRecord = 25;
constexpr std::uint16_t VatRegister = 26;
constexpr std::uint16_t VatRegisterRecord = 27;
constexpr std::uint16_t DeclarationData = 28;
constexpr std::uint16_t Declaration = 29;
constexpr std::uint16_t Vat7Data = 30;
constexpr std::uint16_t Vat7 = 31;
constexpr std::uint16_t BasicDocumentData = 32;
constexpr std::uint16_t BasicDocument = 33;
constexpr std::uint16_t InternalReceiptData = 34;
constexpr std::uint16_t InternalReceipt = 35;
constexpr std::uint16_t BookItemTemplate = 36;
constexpr std::uint16_t ContributionMonth = 37;
constexpr std::uint16_t Contributions = 38;
constexpr std::uint16_t FixedAssetsRecord = 39;
constexpr std::uint16_t FixedAsset = 40;
constexpr std::uint16_t DepreciationYear = 41;
constexpr std::uint16_t DepreciationMonth = 42;
constexpr std::uint16_t VatRecord = 43;
constexpr std::uint16_t Employee = 44;
constexpr std::uint16_t Salary = 45;
constexpr std::uint16_t EmployeeContributionMonth = 46;
constexpr std::uint16_t EmployeeContributionYear = 47;
constexpr std::uint16_t Payroll = 48;
constexpr std::uint16_t IncidentalSalaryItem = 49;
constexpr std::uint16_t CostUpdateReceiptData = 50;
constexpr std::uint16_t CostUpdateReceipt = 51;
constexpr std::uint16_t Vat7v15Data = 52;
constexpr std::uint16_t Vat7v15 = 53;
constexpr std::uint16_t Vat7v16Data = 54;
constexpr std::uint16_t Vat7v16 = 55;
constexpr std::uint16_t Vat7v17Data = 56;
constexpr std::uint16_t Vat7v17 = 57;
constexpr std::uint16_t StockTakingInfoItem = 58;
constexpr std::uint16_t StockTakingTable = 59;
constexpr std::uint16_t BookSummary = 60;
constexpr std::uint16_t Vat7v18Data = 61;

}  // namespace Zkdataspace::ZkType
