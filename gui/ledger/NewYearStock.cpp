#include "gui/ledger/NewYearStock.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/ledger/BookDataSave.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/Company.h"
#include "ledger/StockTaking.h"
#include "ledger/StoredBooks.h"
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

// Whether an opening stock-taking entry of the book carries the
// description it gets when taken from a closing stock-taking of the year
// before (OpeningStockDescription): the book took its opening stock from
// the previous year's book.
bool TakenFromYearBefore(const Zkdataspace::TBook& book)
{
  const QString mark(QChar(0x1F));
  QStringList prefixes;
  for (const char* key : {"OpeningDescription", "OpeningDescriptionMidYear"}) {
    const QString text = LngTextWithArgs(
        Section, key, {YearText(book.Year), YearText(static_cast<std::int32_t>(book.Year) - 1), mark, mark});
    if (const qsizetype at = text.indexOf(mark); at > 0) prefixes << text.left(at);
  }
  for (const Zkdataspace::TBookItem* entry :
       Zkdataspace::StockTakingsOfType(book, Zkdataspace::StockTakingType::Beginning, nullptr))
    for (const QString& prefix : prefixes)
      if (entry->EventDescription.AsString().startsWith(prefix)) return true;
  return false;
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
  // Taken from a book no longer stored: nothing left to compare it with.
  if (static_cast<std::uint32_t>(book.Id) != 0 && check.Previous.BookId == 0 && check.HasOpening &&
      TakenFromYearBefore(book)) {
    const QString previous = YearText(static_cast<std::int32_t>(book.Year) - 1);
    return LngTextWithArgs(Section, "OpeningFromGoneBook",
                           {YearText(book.Year), MoneyText(check.Opening), previous, previous, previous});
  }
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

std::vector<TLaterOpening> LaterOpeningsOf(const std::vector<std::uint32_t>& goingIds)
{
  std::vector<TLaterOpening> later;
  const auto going = [&goingIds](std::uint32_t id) {
    return std::find(goingIds.begin(), goingIds.end(), id) != goingIds.end();
  };
  for (const std::uint32_t sourceId : goingIds) {
    Zkdataspace::TBook source;
    source.Id = sourceId;
    source.Load(0);
    const std::int32_t year = source.Year;
    for (const std::uint32_t id : Zkdataspace::StoredBooksOfYears(year + 1, year + 1)) {
      if (going(id)) continue;
      Zkdataspace::TBook book;
      book.Id = id;
      book.Load(0);
      const Zkdataspace::TOpeningStockCheck check = Zkdataspace::CheckOpeningStock(book);
      if (!check.HasOpening || check.Previous.BookId != sourceId) continue;
      later.push_back({id, static_cast<std::int32_t>(book.Year), CompanyName(book), check.Opening, sourceId, year});
    }
  }
  return later;
}

QString LaterOpeningsDeleteText(const std::vector<TLaterOpening>& later)
{
  QStringList lines;
  for (const TLaterOpening& book : later)
    lines << LngTextWithArgs(Section, "DeleteLaterOpening",
                             {YearText(book.LaterYear), book.Company, MoneyText(book.Opening),
                              YearText(book.SourceYear), YearText(book.LaterYear)});
  return lines.join(u'\n');
}

bool FollowDeletedClosingStock(const std::vector<TLaterOpening>& later)
{
  bool stored = false;
  for (const TLaterOpening& opening : later) {
    const QString year = YearText(opening.LaterYear);
    const QString source = YearText(opening.SourceYear);
    const QString value = MoneyText(opening.Opening);
    const QString question =
        LngTextWithArgs(Section, "GoneOpening", {source, year, opening.Company, value}) +
        QStringLiteral("\n\n") + VRT_LngStrW(Section, "StockTakingLaw") + u' ' +
        LngTextWithArgs(Section, "GoneRemove", {source, year, year, value});
    // Tak clears what the book holds on the strength of a book that is
    // gone: Nie, the default, keeps it.
    if (!CautiousConfirmMsg(question)) continue;
    Zkdataspace::TBook book;
    book.Id = opening.LaterId;
    book.Load(0);
    Zkdataspace::SetOpeningStockTaking(book, Zkdataspace::TYearClosingStock{},
                                       [](const Zkdataspace::TClosingStockLine&) { return QString(); });
    StoreWhole(book);
    stored = true;
  }
  return stored;
}
