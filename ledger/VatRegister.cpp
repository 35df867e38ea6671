#include "ledger/VatRegister.h"

#include "datacore/DateTimeProperties.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TVatRegisterRecord::TVatRegisterRecord(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::VatRegisterRecord, parent, linkColumn, false, bare),
      SerialNo(this, QString(), 482),
      DateOfIssue(this, ZeroDate, 483),
      SecondDate(this, ZeroDate, 484),
      CustomerName(this, QString(), 485),
      CustomerAddress(this, QString(), 486),
      CustomerNip(this, QString(), 487),
      TaxRate(this, 0.0, 488),
      NetValue(this, Currency(), 489),
      TaxAmount(this, Currency(), 490),
      GrossValue(this, Currency(), 491),
      TotalNet(this, Currency(), 492),
      TotalTax(this, Currency(), 493),
      TotalGross(this, Currency(), 494),
      SalesType(this, 0, 495),
      BookItemPos(this, 0, 496),
      VatRegisterId(this, 0, 497) {}

TVatRegisterRecordsList::TVatRegisterRecordsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TBasicObjectList(ZkType::VatRegisterRecord, parent, linkColumn, 0) {}

TVatRegister::TVatRegister(TBasicDataObject* parent, std::uint16_t linkColumn, bool)
    : TBasicDataObject(ZkType::VatRegister, parent, linkColumn, false),
      Records(new TVatRegisterRecordsList(this, 497)) {}

}  // namespace Zkdataspace
