#include "siblingimport/model/RyPayments.h"

#include "siblingimport/model/RyObjectTypes.h"

namespace Rydataspace {

TCurrency::TCurrency() : TBasicDataObject(RyType::Currency, nullptr, 0, false) {}

TPayment::TPayment(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::Payment, owner, linkColumn, false, bare) {}

TAppointedDate::TAppointedDate(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::AppointedDate, owner, linkColumn, false, bare) {}

}  // namespace Rydataspace
