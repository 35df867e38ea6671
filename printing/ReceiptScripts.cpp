/*
 * Builds the markup of two receipt printouts, the internal receipt and the cost update receipt.
 * Make in the base class fixes the order of the steps and points FOutput at the caller's list; the
 * derived scripts supply the document's data and the body. Both bodies open with the same kind of
 * heading and end with the same closing, each with texts from its own language section. The
 * Receipt pointer is borrowed and must stay valid while Make runs.
 */
#include "printing/ReceiptScripts.h"

#include "foundation/DateTimeText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "foundation/MySettingsLayouts.h"
#include "foundation/StrUtils.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/InternalReceipt.h"
#include "ledger/LedgerCodes.h"
#include "printing/PrintoutText.h"
#include "printing/PrinterService.h"

#include <algorithm>

using namespace Zkdataspace;

namespace {

const QByteArray InternalSection = "INTERNALRECEIPTSCRIPT";
const QByteArray CostUpdateSection = "COSTUPDATERECEIPTSCRIPT";
const QString LineBreak = QStringLiteral("\r\n");

// The caption pattern of the section filled with the value, escaped.
QString Labelled(const QByteArray& section, const char* key, const QString& value)
{
  // The value is filled in first and the whole text escaped afterwards, so markup characters in
  // the value, such as a title typed by the user, are covered too.
  return MarkupText(PrintoutText(section, key, {value}));
}

QString ShortDate(TDateTime date) { return FormatDateTime(TFormatSettings::Current().ShortDateFormat, date); }

// The heading of the receipt's kind over its number.
QString Heading(const QByteArray& section, const QString& kindHeading, const TBasicDocumentData& data)
{
  // An empty kind heading still leaves its line break in front of the number. The class h1 is the
  // one GenerateStyles defines.
  return QStringLiteral("<div class=\"h1\">") +
         MarkupText(kindHeading + LineBreak + PrintoutText(section, "Number", {data.SeqNo.AsString()})) +
         QStringLiteral("</div>");
}

// The remarks paragraph and the signature line that close both receipts.
void AppendClosing(QStringList& output, const QByteArray& section, const TBasicDocumentData& data)
{
  const QString remarks = data.Remarks.AsString();
  // Remarks made up only of spaces, tabs, line breaks or other characters up to 0x20 print no
  // paragraph. Otherwise they are printed untrimmed, after a line break.
  if (std::any_of(remarks.begin(), remarks.end(), [](QChar c) { return c.unicode() > 0x20; }))
    output.append(QStringLiteral("<p>") + MarkupText(LineBreak + remarks) + QStringLiteral("</p>"));
  // The eight-line top margin leaves room to sign above the border, which serves as the signature
  // line with its caption below.
  output.append(QStringLiteral("<div margin-top=\"8ln\" border-top=\"0.1mm\" height=\"1cm\" width=\"40%\" align=\"right\" "
                               "padding-top=\"0.25cm\" textalign=\"center\">") +
                MarkupText(PrintoutText(section, "Signature")) + QStringLiteral("</div>"));
}

}  // namespace

// ---- TReceiptScriptBase ------------------------------------------------------

void TReceiptScriptBase::LoadPageLayout(const TMySettings& settings) { FPageLayout->Assign(settings.InternalReceiptLayout()); }

void TReceiptScriptBase::GenerateStyles()
{
  // Emptied first, so a second Make on the same script does not define h1 twice.
  FStyles.clear();
  FStyles << HeadingClass("h1", FBigFontSize, "1ln");
}

void TReceiptScriptBase::Make(QStringList& output)
{
  // No orientation of its own: the chosen one, never the last printout's.
  Printer().UseChosenOrientation();
  // Whatever the caller's list held is dropped; the printout is not appended to it.
  output.clear();
  // Has to be set before the generating steps, as the bodies write through this pointer.
  FOutput = &output;
  // The layout comes before the styles and the content, so it must have been loaded before Make is
  // called.
  ApplyPageLayout();
  SetMetrics();
  const TBasicDocumentData* data = DocumentData();
  // The receipt's number serves as the document's title; without a document the title is empty.
  FTitle = data ? data->SeqNo.AsString() : QString();
  GenerateStyles();
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
}

// ---- TInternalReceiptScript ----------------------------------------------------

const TBasicDocumentData* TInternalReceiptScript::DocumentData() const { return Receipt ? Receipt->DocumentData : nullptr; }

void TInternalReceiptScript::GenerateBody()
{
  // A receipt lacking either of its data records gets no body at all, while Make still runs its
  // other steps.
  if (!Receipt || !Receipt->DocumentData || !Receipt->ReceiptData)
    return;
  const TBasicDocumentData& data = *Receipt->DocumentData;
  const TInternalReceiptData& receipt = *Receipt->ReceiptData;
  const quint32 kind = data.DocumentType;
  // A kind other than these two leaves the heading empty, and the rest of the body is printed all
  // the same.
  const QString heading = kind == DocumentKind::InternalPurchase ? PrintoutText(InternalSection, "HeadingPurchase")
                          : kind == DocumentKind::InternalSales  ? PrintoutText(InternalSection, "HeadingSales")
                                                                 : QString();
  FOutput->append(Heading(InternalSection, heading, data));
  // The issue date comes from the common document data, the transaction date, amount and title
  // from the receipt's own record.
  FOutput->append(QStringLiteral("<p>") + Labelled(InternalSection, "IssueDate", ShortDate(data.IssueDate)) +
                  QStringLiteral("</p><p>") +
                  Labelled(InternalSection, "TransactionDate", ShortDate(receipt.TransactionDate)) + MarkupText(LineBreak) +
                  QStringLiteral("</p><p>") + Labelled(InternalSection, "Amount", MoneyText(receipt.Amount)) +
                  QStringLiteral("</p><p>") + Labelled(InternalSection, "Title", receipt.Title.AsString()) +
                  QStringLiteral("</p>"));
  AppendClosing(*FOutput, InternalSection, data);
}

// ---- TCostUpdateReceiptScript --------------------------------------------------

const TBasicDocumentData* TCostUpdateReceiptScript::DocumentData() const
{
  return Receipt ? Receipt->DocumentData : nullptr;
}

void TCostUpdateReceiptScript::GenerateBody()
{
  if (!Receipt || !Receipt->DocumentData || !Receipt->ReceiptData)
    return;
  const TBasicDocumentData& data = *Receipt->DocumentData;
  const TCostUpdateReceiptData& receipt = *Receipt->ReceiptData;
  const quint32 kind = data.DocumentType;
  // Two document kinds are decreases. This flag picks the captions below and decides whether the
  // payment receipt is printed.
  const bool decrease = kind == DocumentKind::CostDecreaseArt24d || kind == DocumentKind::CostDecreaseArt22p;
  // The increase is tested by its own kind, so an unknown kind gets no heading, yet it takes the
  // increase captions below because `decrease` is false.
  const QString heading = decrease ? PrintoutText(CostUpdateSection, "HeadingDecrease")
                          : kind == DocumentKind::CostIncreaseArt24d ? PrintoutText(CostUpdateSection, "HeadingIncrease")
                                                                     : QString();
  FOutput->append(Heading(CostUpdateSection, heading, data));
  FOutput->append(QStringLiteral("<p>") + Labelled(CostUpdateSection, "IssueDate", ShortDate(data.IssueDate)) +
                  QStringLiteral("</p>"));
  // Month 3 of 2024 reads "03.2024", month 12 "12.2024". The casts make sure both fields are
  // written as numbers whatever their integer type.
  const QString month =
      PadLeft(QString::number(quint32(receipt.UpdateMonth)), QLatin1Char('0'), 2) + u'.' + QString::number(quint32(receipt.UpdateYear));
  const QString amount = MoneyText(receipt.Amount);
  // Gathered in one string and appended as a single list entry, so that the optional payment line
  // joins the same entry.
  QString lines = QStringLiteral("<p>") +
                  Labelled(CostUpdateSection, decrease ? "DecreaseMonth" : "IncreaseMonth", month) + MarkupText(LineBreak) +
                  QStringLiteral("</p><p>") +
                  MarkupText(LineBreak) + Labelled(CostUpdateSection, decrease ? "DecreaseAmount" : "IncreaseAmount", amount) +
                  QStringLiteral("</p><p>") + Labelled(CostUpdateSection, "Invoice", receipt.Invoice.AsString()) +
                  QStringLiteral("</p>");
  // Decreases leave this paragraph out; every other kind prints it, even when the field is empty.
  if (!decrease)
    lines += QStringLiteral("<p>") + MarkupText(LineBreak) +
             Labelled(CostUpdateSection, "PaymentReceipt", receipt.PaymentReceipt.AsString()) + QStringLiteral("</p>");
  FOutput->append(lines);
  AppendClosing(*FOutput, CostUpdateSection, data);
}
