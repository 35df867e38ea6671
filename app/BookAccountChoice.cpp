#include "app/BookAccountChoice.h"

#include <utility>

namespace {

TBookAccountChoiceMaker Installed;
TBookAccountChoiceMaker Qualification;
TBookAccountChoiceMaker SalesType;

}  // namespace

void SetBookAccountChoiceMaker(TBookAccountChoiceMaker maker) { Installed = std::move(maker); }

const TBookAccountChoiceMaker& BookAccountChoiceMaker() { return Installed; }

void SetVatQualificationChoiceMaker(TBookAccountChoiceMaker maker) { Qualification = std::move(maker); }

const TBookAccountChoiceMaker& VatQualificationChoiceMaker() { return Qualification; }

void SetVatSalesTypeChoiceMaker(TBookAccountChoiceMaker maker) { SalesType = std::move(maker); }

const TBookAccountChoiceMaker& VatSalesTypeChoiceMaker() { return SalesType; }
