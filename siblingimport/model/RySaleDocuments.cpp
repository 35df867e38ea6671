#include "siblingimport/model/RySaleDocuments.h"

#include "foundation/Clock.h"
#include "foundation/DisplayTexts.h"
#include "foundation/NumberParsing.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyObjectTypes.h"

#include <algorithm>
#include <cmath>

namespace Rydataspace {

namespace {

// Hours and minutes of a time in hours, the minutes rounded half up.
QString TimeText(double hours) {
  const double magnitude = std::fabs(hours);
  long long whole = static_cast<long long>(std::floor(magnitude));
  long long minutes = static_cast<long long>(std::floor((magnitude - static_cast<double>(whole)) * 60.0 + 0.5));
  if (minutes >= 60) {
    whole += minutes / 60;
    minutes %= 60;
  }
  return (hours < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char(':') +
         QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
}

QString QuantityText(const TProductQuantity& quantity, bool regional) {
  const double value = quantity.Value;
  if (!quantity.IsNumber) {
    return TimeText(value);
  }
  const int decimals = quantity.Decimals;
  if (decimals == -1) {
    return QString::fromUtf8(TrimTrailingZeros(QString::fromUtf8(FloatToDisplayStr(value, 15, regional, false))));
  }
  const int shown = std::max(decimals, CountFractionDigits(FloatToDisplayStr(value, decimals, true, false)));
  return QString::fromUtf8(FloatToDisplayStr(value, shown, regional, false));
}

bool IsBlankParty(const TCustomer* party) { return party == nullptr || !party->HasNameAndAddress(); }

}  // namespace

QString TProductQuantity::GetText() const { return QuantityText(*this, false); }

QString TProductQuantity::GetSystemText() const { return QuantityText(*this, true); }

double TProductQuantity::SetFromText(const QString& text, bool keepDecimals) {
  const bool isTime = text.count(QLatin1Char(':')) == 1;
  double result = 0.0;
  if (isTime) {
    const int colon = static_cast<int>(text.indexOf(QLatin1Char(':')));
    const double hours = std::trunc(std::fabs(SafeStrToFloat(text.left(colon))));
    const double minutes = std::trunc(std::fabs(SafeStrToFloat(text.mid(colon + 1))));
    const double carried = std::floor(minutes / 60.0);
    result = hours + carried + (minutes - carried * 60.0) / 60.0;
  } else {
    result = SafeStrToFloat(text);
  }
  Value.SetValue(result);
  IsNumber = !isTime;
  Decimals = keepDecimals ? CountFractionDigits(text.toUtf8()) : -1;
  return result;
}

TProductQuantity::TProductQuantity(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ProductQuantity, owner, linkColumn, false, bare),
      IsNumber(this, true, 232),
      Value(this, 0.0, 233),
      Decimals(this, -1, 234, "RY251KRV13") {}

TSaleDocumentData::TSaleDocumentData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::SaleDocumentData, owner, linkColumn, false, bare),
      SaleDate(this, Date(), 1922),
      Property1923(this, false, 1923),
      PaymentTermsId(this, 0, 1924),
      Property1925(this, false, 1925) {
  if (!bare) {
    FPaymentTerms = new TPaymentTerms(this, 1924);
  }
}

TSaleDocument::TSaleDocument(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicInvoice(owner, linkColumn, bare), SaleDataId(this, 0, 202) {
  if (!bare) {
    FSaleData = new TSaleDocumentData(this, 202);
  }
  TypeId = RyType::SaleDocument;
}

unsigned TSaleDocument::Validate() const {
  unsigned result = TBasicInvoice::Validate();
  const TBasicDocumentData* data = GetDocumentData();
  const bool rr = data != nullptr && data->DocumentKind == 3U;
  const bool noSecondParty = data != nullptr && data->NoSecondParty;
  const TCustomer* first = GetSaleFirstParty();
  const bool firstIncomplete =
      IsBlankParty(first) || (rr && first->VatId.IsBlank() && first->Property432.IsBlank());
  if (firstIncomplete) {
    result |= 2U;
  }
  const TCustomer* second = GetSaleSecondParty();
  const TBasicInvoiceData* invoice = GetInvoiceData();
  bool secondIncomplete = false;
  if (invoice != nullptr && invoice->SecondPartyVatIdOnly) {
    secondIncomplete = !noSecondParty && (second == nullptr || second->VatId.IsBlank());
  } else if (!rr) {
    secondIncomplete = !noSecondParty && IsBlankParty(second);
  } else {
    secondIncomplete = IsBlankParty(second);
  }
  if (secondIncomplete) {
    result |= 4U;
  }
  return result;
}

TDateTime TSaleDocument::GetPaymentDueDate() const {
  const TBasicDocumentData* data = GetDocumentData();
  return TPaymentTerms::GetDueDate(GetPaymentTerms(), data != nullptr ? static_cast<TDateTime>(data->IssueDate) : 0.0);
}

void TSaleDocument::FillCorrection(TCrtDocument* correction, bool useSecondParty) const {
  TBasicInvoice::FillCorrection(correction, useSecondParty);
  TCrtDocumentData* cited = correction != nullptr ? correction->GetCorrectionData() : nullptr;
  if (cited == nullptr) {
    return;
  }
  if (FSaleData != nullptr) {
    cited->CorrectedSaleDate = static_cast<TDateTime>(FSaleData->SaleDate);
    cited->CorrectedSaleFlag = static_cast<bool>(FSaleData->Property1923);
  }
  const auto copyParty = [](TCustomer* target, const TCustomer* source) {
    if (target != nullptr && source != nullptr) {
      target->CopyValues(source, false, false);
    }
  };
  copyParty(correction->GetCorrectedFirstParty(), GetSaleFirstParty());
  copyParty(correction->GetCorrectedSecondParty(), GetSaleSecondParty());
}

TPaymentTerms* TSaleDocument::GetPaymentTerms() const {
  return FSaleData != nullptr ? FSaleData->GetPaymentTerms() : nullptr;
}

TRegularInvoiceData::TRegularInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::RegularInvoiceData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TRegularInvoiceRecordsList(this, 212);
  }
}

TRegularInvoice::TRegularInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegularInvoiceBase(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TRegularInvoiceData(this, 272);
  }
  TypeId = RyType::RegularInvoice;
}

TFiscalReceiptData::TFiscalReceiptData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::FiscalReceiptData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TFiscalReceiptRecordsList(this, 1782);
  }
}

TFiscalReceipt::TFiscalReceipt(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TRegularInvoiceBase(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TFiscalReceiptData(this, 1762);
  }
  TypeId = RyType::FiscalReceipt;
}

TReceiptData::TReceiptData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ReceiptData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TReceiptRecordsList(this, 452);
  }
}

TReceipt::TReceipt(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TSaleDocument(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TReceiptData(this, 502);
  }
  TypeId = RyType::Receipt;
}

TMarginInvoiceData::TMarginInvoiceData(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::MarginInvoiceData, owner, linkColumn, false, bare) {
  if (!bare) {
    FRecords = new TMarginInvoiceRecordsList(this, 572);
  }
}

TMarginInvoice::TMarginInvoice(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TSaleDocument(owner, linkColumn, bare) {
  if (!bare) {
    FData = new TMarginInvoiceData(this, 542);
  }
  TypeId = RyType::MarginInvoice;
}

}  // namespace Rydataspace
