// Sale documents: the parties' validation, the payment due date and the
// quantity of a row.
#include "siblingimport/model/RySaleDocuments.h"

#include "foundation/FormatSettings.h"
#include "foundation/TextLookup.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/model/RyCustomers.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Rydataspace;

// Overwrites all three fields, so a field passed as "" is cleared. The literals are UTF-8 bytes,
// and fromUtf8 is what keeps letters such as the "ł" in "Długa" whole.
void SetParty(TCustomer* party, const char* name, const char* address, const char* vatId) {
  party->Name = QString::fromUtf8(name);
  party->Address = QString::fromUtf8(address);
  party->VatId = QString::fromUtf8(vatId);
}

TEST(RySaleDocument, ValidateJudgesBothParties) {
  const struct {
    const char* Name;
    std::uint32_t Kind;
    bool NoSecondParty, VatIdOnly;
    const char* SecondAddress;
    const char* SecondVatId;
    const char* FirstVatId;
    unsigned Expected;
  } cases[] = {
      {"Complete", 1, false, false, "Ul. Polna 1", "", "", 0},
      {"SecondWithoutAddress", 1, false, false, "", "", "", 4},
      {"NoSecondParty", 1, true, false, "", "", "", 0},
      {"RRIgnoresNoSecondParty", 3, true, false, "", "", "1234563218", 4},
      {"RRFirstNeedsAnIdentifier", 3, false, false, "Ul. Polna 1", "", "", 2},
      {"VatIdOnlyIsEnough", 1, false, true, "", "5260001246", "", 0},
      {"VatIdOnlyWithoutVatId", 1, false, true, "Ul. Polna 1", "", "", 4},
      {"VatIdOnlyButNoSecondParty", 1, true, true, "", "", "", 0},
  };
  // Each case gets a new invoice, so no flag or party text of one row reaches the next.
  for (const auto& c : cases) {
    TSaleDocument invoice;
    TBasicDocumentData& data = *invoice.GetDocumentData();
    data.Number = QStringLiteral("FV/1");
    data.DocumentKind = c.Kind;
    data.NoSecondParty = c.NoSecondParty;
    invoice.GetInvoiceData()->SecondPartyVatIdOnly = c.VatIdOnly;
    SetParty(data.GetFirstParty(), "Sprzedawca", "Ul. Długa 2", c.FirstVatId);
    // The name is left out only when the VAT id alone should do. "VatIdOnlyWithoutVatId" therefore
    // has a name and an address and still gets 4: in that mode they do not make up for the absent
    // id.
    SetParty(data.GetSecondParty(), c.SecondVatId[0] != 0 && c.VatIdOnly ? "" : "Nabywca", c.SecondAddress,
             c.SecondVatId);
    EXPECT_EQ(invoice.Validate(), c.Expected) << c.Name;
  }
}

// Follows the due date from the issue date through the payment terms, and checks that a document
// without terms still answers.
TEST(RySaleDocument, PayerPayeeAndDueDateComeFromTheSale) {
  TRegularInvoice invoice;
  EXPECT_EQ(invoice.GetPayer(), invoice.GetSecondParty());
  EXPECT_EQ(invoice.GetPayee(), invoice.GetFirstParty());
  invoice.GetDocumentData()->IssueDate = EncodeDate(2020, 1, 31);
  TPaymentTerms* terms = invoice.GetPaymentTerms();
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(invoice.GetPaymentDueDate(), 0.0);  // method 7: none
  terms->PaymentMethod = 1U;
  // Under rule 3 the count is in months: 31 January plus 1 would be 31 February, so the date falls
  // back to the last day, 29 February in the leap year 2020.
  terms->DueDateRule = 3U;
  terms->DueDateCount = 1;
  EXPECT_EQ(invoice.GetPaymentDueDate(), EncodeDate(2020, 2, 29));
  // Built with true as its third argument, the invoice has no payment terms object, and the due
  // date must answer 0.0 rather than reach through the null pointer.
  TRegularInvoice bare(nullptr, 0, true);
  EXPECT_EQ(bare.GetPaymentTerms(), nullptr);
  EXPECT_EQ(bare.GetPaymentDueDate(), 0.0);
}

// Puts Polish separators in force for as long as the object lives. Texts comes before Scope
// because Scope refers to it; members are destroyed in reverse, so the scope ends while the lookup
// still exists.
struct TPolishNumbers {
  TMemoryTextLookup Texts;
  TScopedTextLookup Scope{Texts};
  TScopedFormatSettings Settings{[] {
    TFormatSettings settings;
    settings.DecimalSeparator = u',';
    settings.ThousandSeparator = u'\u00a0';
    return settings;
  }()};
  TPolishNumbers() {
    Texts.SetText("NUMBERS", "DecimalSeparator", QStringLiteral(","));
    Texts.SetText("NUMBERS", "ThousandSeparator", QString());
  }
};

// When IsNumber is false the value is in hours and is shown as hours and minutes, rounded to the
// minute: 1.999 h is 119.94 minutes, so "2:00", and 0.05 h is 3 minutes. Decimals plays no part
// there. For numbers a negative Decimals shows just the digits the value has, while 3 pads 2.5 to
// "2,500".
TEST(RyProductQuantity, TextsOfNumbersAndTimes) {
  TPolishNumbers polish;
  const struct {
    bool IsNumber;
    double Value;
    int Decimals;
    const char* Text;
  } cases[] = {
      {true, 2.5, -1, "2,5"},
      {true, 3.0, -1, "3"},
      {true, 1234.125, -1, "1 234,125"},
      {true, 2.5, 3, "2,500"},
      {true, 2.456, 0, "2"},
      {true, 2.456, -2, "2,456"},
      {false, 1.999, -1, "2:00"},
      {false, -0.5, -1, "-0:30"},
      {false, 2.25, 2, "2:15"},
      {false, 0.05, -1, "0:03"},
  };
  for (const auto& c : cases) {
    TProductQuantity quantity;
    quantity.IsNumber = c.IsNumber;
    quantity.Value.SetValue(c.Value);
    quantity.Decimals = c.Decimals;
    EXPECT_EQ(quantity.GetText().toStdString(), c.Text) << c.Value << " " << c.Decimals;
  }
  TProductQuantity quantity;
  quantity.Value.SetValue(1234.5);
  quantity.Decimals = 2;
  EXPECT_EQ(quantity.GetSystemText(), QStringLiteral("1\u00a0234,50"));
}

// A text with one colon is a time: "1:75" is 1 + 75/60 = 2.25 hours, so minutes past 59 carry
// over. With two colons it is read as a number. KeepDecimals stores how many decimals were typed,
// 2 for "12,50"; without it Decimals is -1.
TEST(RyProductQuantity, SetFromTextReadsTimesAndNumbers) {
  TPolishNumbers polish;
  const struct {
    const char* Text;
    bool KeepDecimals;
    double Value;
    bool IsNumber;
    int Decimals;
  } cases[] = {
      {"1:75", false, 2.25, false, -1},
      {"2:30", true, 2.5, false, 0},
      {"-1:30", false, 1.5, false, -1},
      {"12,50", true, 12.5, true, 2},
      {"12,50", false, 12.5, true, -1},
      {"1:2:3", false, 123.0, true, -1},
      {"abc", true, 0.0, true, 0},
  };
  for (const auto& c : cases) {
    TProductQuantity quantity;
    // The value is checked twice, as the result of the call and as what the object holds
    // afterwards, since the two could drift apart.
    EXPECT_EQ(quantity.SetFromText(QString::fromUtf8(c.Text), c.KeepDecimals), c.Value) << c.Text;
    EXPECT_EQ(static_cast<double>(quantity.Value), c.Value) << c.Text;
    EXPECT_EQ(static_cast<bool>(quantity.IsNumber), c.IsNumber) << c.Text;
    EXPECT_EQ(static_cast<int>(quantity.Decimals), c.Decimals) << c.Text;
  }
}

}  // namespace
