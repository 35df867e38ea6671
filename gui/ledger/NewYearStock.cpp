#include "gui/ledger/NewYearStock.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/StockTaking.h"
#include "ledger/YearClosingStock.h"

#include <QStringList>

#include <algorithm>

namespace {

const QByteArray Section = "YEARSTOCKMESSAGES";

QString YearText(std::int32_t year) { return QString::number(year); }

// 1 January of the book's year.
TDateTime FirstDayOf(const Zkdataspace::TBook& book)
{
  TDateTime day = ZeroDate;
  return TryEncodeDate(book.Year, 1, 1, day) ? day : ZeroDate;
}

// The first day of the book's first month; ZeroDate for one no date has.
TDateTime FirstMonthDayOf(const Zkdataspace::TBook& book)
{
  TDateTime day = ZeroDate;
  return TryEncodeDate(book.Year, std::clamp(static_cast<std::int32_t>(book.FirstMonth), 1, 12), 1, day) ? day
                                                                                                        : ZeroDate;
}

// The company named by the book; "bez nazwy" for none.
QString CompanyName(const Zkdataspace::TBook& book)
{
  const QString name = book.Company != nullptr ? book.Company->FullName.AsString().trimmed() : QString();
  return name.isEmpty() ? VRT_LngStrW("BOOKPROPERTIESMESSAGES", "NoCompanyName") : name;
}

}  // namespace

QString ClosingStockDays(const Zkdataspace::TYearClosingStock& closing)
{
  QStringList days;
  std::vector<TDateTime> dates;
  for (const Zkdataspace::TClosingStockLine& line : closing.Lines) dates.push_back(line.Date);
  std::sort(dates.begin(), dates.end());
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
  for (const TDateTime date : dates) days << DateToScreenStr(date);
  if (closing.Type == Zkdataspace::StockTakingType::MidYear)
    return LngTextWithArgs(Section, "ClosingMidYear", {days.join(QStringLiteral(", "))});
  return LngTextWithArgs(Section, days.size() > 1 ? "ClosingDays" : "ClosingDay", {days.join(QStringLiteral(", "))});
}

QString OpeningStockDescription(const Zkdataspace::TBook& book, const Zkdataspace::TYearClosingStock& closing,
                                const Zkdataspace::TClosingStockLine& line)
{
  const bool midYear = closing.Type == Zkdataspace::StockTakingType::MidYear;
  return LngTextWithArgs(Section, midYear ? "OpeningDescriptionMidYear" : "OpeningDescription",
                         {YearText(book.Year), YearText(closing.Year), DateToScreenStr(line.Date), line.Description});
}

bool OfferOpeningStockTaking(Zkdataspace::TBook& book)
{
  const Zkdataspace::TYearClosingStock closing = Zkdataspace::PreviousYearClosingStock(book);
  if (!closing.Found()) return false;
  QStringList lines;
  for (const Zkdataspace::TClosingStockLine& line : closing.Lines)
    lines << LngTextWithArgs(Section, "OpeningPromptLine",
                             {line.Document.trimmed().isEmpty() ? VRT_LngStrW(Section, "OpeningNoDocument") : line.Document,
                              line.Description, MoneyText(line.Value)});
  const QString firstDay = DateToScreenStr(FirstDayOf(book));
  // A book kept from a later month gets it in that month: the months before
  // it take no entries.
  QStringList question{VRT_LngStrW(Section, "StockTakingLaw")};
  if (static_cast<std::int32_t>(book.FirstMonth) > 1)
    question << LngTextWithArgs(Section, "OpeningLaterMonth",
                                {YearText(book.Year), DateToDisplayStr(FirstMonthDayOf(book), true), firstDay});
  question << LngTextWithArgs(Section, "OpeningQuestion", {YearText(book.Year), firstDay});
  if (!ConfirmMsg(LngTextWithArgs(Section, "OpeningPrompt",
                                  {YearText(closing.Year), ClosingStockDays(closing), MoneyText(closing.Value),
                                   lines.join(u'\n'), question.join(u' ')})))
    return false;
  Zkdataspace::SetOpeningStockTaking(book, closing, [&](const Zkdataspace::TClosingStockLine& line) {
    return OpeningStockDescription(book, closing, line);
  });
  return true;
}

QString OpeningStockNote(const Zkdataspace::TBook& book)
{
  const Zkdataspace::TOpeningStockCheck check = Zkdataspace::CheckOpeningStock(book);
  if (!check.Differs()) return {};
  const Zkdataspace::TYearClosingStock& closing = check.Previous.Closing;
  const QString year = YearText(book.Year);
  const QString previous = YearText(check.Previous.Year);
  if (!check.HasOpening)
    return LngTextWithArgs(Section, "MissingOpening", {year, previous, ClosingStockDays(closing),
                                                       MoneyText(closing.Value), DateToScreenStr(FirstDayOf(book))});
  if (!closing.Found())
    return LngTextWithArgs(Section, "OpeningWithoutClosing", {year, MoneyText(check.Opening), previous, previous});
  return LngTextWithArgs(Section, "OpeningDiffers", {year, MoneyText(check.Opening), previous, ClosingStockDays(closing),
                                                     MoneyText(closing.Value), previous});
}

QString OpeningStockNotes(const std::vector<std::uint32_t>& bookIds)
{
  QStringList notes;
  for (const std::uint32_t id : bookIds) {
    Zkdataspace::TBook book;
    book.Id = id;
    book.Load(0);
    if (const QString note = OpeningStockNote(book); !note.isEmpty()) notes << note;
  }
  return notes.join(u'\n');
}

QString FollowOpeningStockQuestion(const Zkdataspace::TBook& later, Currency old,
                                   const Zkdataspace::TYearClosingStock& closing, std::int32_t earlierYear)
{
  const QString year = YearText(later.Year);
  const QString earlier = YearText(earlierYear);
  const bool hadOpening = Zkdataspace::HasOpeningStockTaking(later);
  const bool closes = closing.Found();
  QStringList text;
  text << (hadOpening ? LngTextWithArgs(Section, "FollowOpening", {year, CompanyName(later), MoneyText(old), earlier})
                      : LngTextWithArgs(Section, "FollowNoOpening", {year, CompanyName(later), earlier}));
  text << (closes ? LngTextWithArgs(Section, "FollowClosing", {earlier, ClosingStockDays(closing), MoneyText(closing.Value)})
                  : LngTextWithArgs(Section, "FollowNoClosing", {earlier}));
  QString question;
  if (!closes)
    question = LngTextWithArgs(Section, "FollowRemove", {year});
  else if (!hadOpening)
    question = LngTextWithArgs(Section, "FollowEnter", {year, DateToScreenStr(EncodeDate(later.Year, 1, 1))});
  else
    question = LngTextWithArgs(Section, "FollowChange", {year, MoneyText(old), MoneyText(closing.Value)});
  return text.join(u' ') + QStringLiteral("\n\n") + VRT_LngStrW(Section, "StockTakingLaw") + u' ' + question;
}
