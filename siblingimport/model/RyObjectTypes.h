/*
 * Gives the business classes their fixed 16-bit numbers as compile-time constants, so that code
 * can name a class without having its type at hand. Most constructors of the order, price list and
 * interest classes hand the number to their base class, while TOrder and TSupply write it to
 * TypeId once the base constructor has run; the currency list takes its number as a template
 * argument. The constants are plain integers of one type, so the compiler notices neither a number
 * given twice nor the wrong constant passed.
 */
#pragma once
// Object type numbers of the sibling program's business classes. The factory
// makes an object from its number, and every object created for number N
// reports type N. Numbers without a class here (12 to 15, 21, 23, 26, 41, 68,
// 88, 89, 109, 110) are never made by the factory; 21, 23 and 26 are the
// numbers the abstract document bases pass on to their derived classes.
#include <cstdint>

namespace Rydataspace::RyType {

constexpr std::uint16_t Customer = 16;
constexpr std::uint16_t Product = 17;
constexpr std::uint16_t CustomersDirItem = 18;
constexpr std::uint16_t ProductsDirItem = 19;
constexpr std::uint16_t BasicDocumentData = 20;
constexpr std::uint16_t BasicDocument = 21;
constexpr std::uint16_t BasicInvoiceData = 22;
constexpr std::uint16_t BasicInvoice = 23;
constexpr std::uint16_t PaymentTerms = 24;
constexpr std::uint16_t SaleDocumentData = 25;
constexpr std::uint16_t SaleDocument = 26;
constexpr std::uint16_t RegInvoiceRecord = 27;
constexpr std::uint16_t RegularInvoice = 28;
constexpr std::uint16_t RegularInvoiceData = 29;
constexpr std::uint16_t ProductQuantity = 30;
// Within RyType this name is a number, while elsewhere Currency is the amount type. Code therefore
// writes RyType::Currency, and a using directive for this namespace would mix the two up.
constexpr std::uint16_t Currency = 31;
constexpr std::uint16_t Receipt = 32;
constexpr std::uint16_t ReceiptData = 33;
constexpr std::uint16_t ReceiptRecord = 34;
constexpr std::uint16_t MarginInvoice = 35;
constexpr std::uint16_t MarginInvoiceData = 36;
constexpr std::uint16_t MarginInvoiceRecord = 37;
constexpr std::uint16_t DailyReport = 38;
constexpr std::uint16_t DailyReportData = 39;
constexpr std::uint16_t DailyRecord = 40;
// Values are written out rather than counted up, since a gap such as the one between 40 and 42
// would shift the numbers after it.
constexpr std::uint16_t CrtDocumentData = 42;
constexpr std::uint16_t CrtNoteData = 43;
constexpr std::uint16_t CrtNote = 44;
constexpr std::uint16_t RRInvoice = 45;
constexpr std::uint16_t RRInvoiceData = 46;
constexpr std::uint16_t RRInvoiceRecord = 47;
constexpr std::uint16_t PaymentDocument = 48;
constexpr std::uint16_t PaymentDocumentData = 49;
constexpr std::uint16_t RemittanceFormData = 50;
constexpr std::uint16_t RemittanceForm = 51;
constexpr std::uint16_t PaymentReceipt = 52;
constexpr std::uint16_t SalesRegisterRecord = 53;
constexpr std::uint16_t SalesRegister = 54;
constexpr std::uint16_t CrtSubrecord = 55;
constexpr std::uint16_t CrtInvoiceRecord = 56;
constexpr std::uint16_t CrtInvoiceData = 57;
constexpr std::uint16_t CrtInvoice = 58;
constexpr std::uint16_t Payment = 59;
constexpr std::uint16_t ReminderRecord = 60;
constexpr std::uint16_t Reminder = 61;
constexpr std::uint16_t ReminderData = 62;
constexpr std::uint16_t AppointedDate = 63;
constexpr std::uint16_t InterestNoteRecord = 64;
constexpr std::uint16_t InterestNoteData = 65;
constexpr std::uint16_t InterestNote = 66;
constexpr std::uint16_t VindicationDocumentData = 67;
constexpr std::uint16_t InvoiceCycle = 69;
constexpr std::uint16_t CustomerToCycleAssignment = 70;
constexpr std::uint16_t AccountingNoteData = 71;
constexpr std::uint16_t AccountingNote = 72;
constexpr std::uint16_t AccountingNoteRecord = 73;
constexpr std::uint16_t StockItem = 74;
constexpr std::uint16_t Stock = 75;
constexpr std::uint16_t StockItemEvent = 76;
constexpr std::uint16_t InventoryDocumentData = 77;
constexpr std::uint16_t InventoryDocument = 78;
constexpr std::uint16_t GoodsDispatchedNoteRecord = 79;
constexpr std::uint16_t GoodsDispatchedNoteData = 80;
constexpr std::uint16_t GoodsDispatchedNote = 81;
constexpr std::uint16_t GoodsReceivedNoteSimpleRecord = 82;
constexpr std::uint16_t GoodsReceivedNoteData = 83;
constexpr std::uint16_t GoodsReceivedNote = 84;
constexpr std::uint16_t FiscalReceiptData = 85;
constexpr std::uint16_t FiscalReceipt = 86;
constexpr std::uint16_t FiscalReceiptRecord = 87;
constexpr std::uint16_t InterestRate = 90;
constexpr std::uint16_t ActualIssuer = 91;
constexpr std::uint16_t ActualRecipient = 92;
// An order is spread over four numbers: Order (96) owns one OrderData (95), which owns the lists
// of OrderItem (93) and Material (94) lines.
constexpr std::uint16_t OrderItem = 93;
constexpr std::uint16_t Material = 94;
constexpr std::uint16_t OrderData = 95;
constexpr std::uint16_t Order = 96;
// A supply has the same nesting without materials: Supply (99), SupplyData (97), SupplyItem (98).
// Here the data comes before the line, for orders after it, so one number cannot be worked out
// from another.
constexpr std::uint16_t SupplyData = 97;
constexpr std::uint16_t SupplyItem = 98;
constexpr std::uint16_t Supply = 99;
constexpr std::uint16_t ProductToSupplierAssignment = 100;
// A PriceList owns its PriceListItem objects directly, with no data object between them.
constexpr std::uint16_t PriceList = 101;
constexpr std::uint16_t PriceListItem = 102;
constexpr std::uint16_t DispatchQueueItem = 103;
constexpr std::uint16_t InventoryInsertion = 104;
constexpr std::uint16_t CustomerAssistant = 105;
constexpr std::uint16_t StockTakingData = 106;
constexpr std::uint16_t StockTakingItem = 107;
constexpr std::uint16_t StockTaking = 108;
constexpr std::uint16_t OrderSpecificationItem = 111;
constexpr std::uint16_t InvoiceChainItem = 112;

}  // namespace Rydataspace::RyType
