#include "siblingimport/RyToZkConverter.h"

#include "ledger/BookItem.h"

void TRyToZkConverter::InitImportedBookItem(Zkdataspace::TBookItem&) const {}

void TRyToZkConverter::Convert() {}

void TRyToZkConverter::SummarizeBookItems() {}
