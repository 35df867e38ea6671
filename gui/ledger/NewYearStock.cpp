#include "gui/ledger/NewYearStock.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "ledger/Book.h"
#include "ledger/YearClosingStock.h"

#include <QStringList>

namespace {

const QByteArray Section = "YEARSTOCKMESSAGES";

QString YearText(std::int32_t year) { return QString::number(year); }

// 1 January of the book's year.
TDateTime FirstDayOf(const Zkdataspace::TBook& book)
{
  TDateTime day = ZeroDate;
  return TryEncodeDate(book.Year, 1, 1, day) ? day : ZeroDate;
}

}  // namespace

bool OfferOpeningStockTaking(Zkdataspace::TBook& book)
{
  if (!Zkdataspace::GoesOnFromThePreviousYear(book)) return false;
  const Zkdataspace::TYearClosingStock closing = Zkdataspace::PreviousYearClosingStock(book);
  if (!closing.Found()) return false;
  QStringList lines;
  for (const Zkdataspace::TClosingStockLine& line : closing.Lines)
    lines << LngTextWithArgs(Section, "OpeningPromptLine",
                             {line.Document.trimmed().isEmpty() ? VRT_LngStrW(Section, "OpeningNoDocument") : line.Document,
                              line.Description, MoneyText(line.Value)});
  const QString firstDay = DateToScreenStr(FirstDayOf(book));
  if (!ConfirmMsg(LngTextWithArgs(Section, "OpeningPrompt",
                                  {YearText(closing.Year), DateToScreenStr(closing.Date), MoneyText(closing.Value),
                                   lines.join(u'\n'), YearText(book.Year), firstDay})))
    return false;
  Zkdataspace::EnterOpeningStockTaking(book, closing, [&](const Zkdataspace::TClosingStockLine& line) {
    return LngTextWithArgs(Section, "OpeningDescription", {YearText(book.Year), YearText(closing.Year),
                                                          DateToScreenStr(closing.Date), line.Description});
  });
  return true;
}

QString MissingOpeningStockNote(const Zkdataspace::TBook& book)
{
  const Zkdataspace::TYearClosingStock closing = Zkdataspace::MissingOpeningStock(book);
  if (!closing.Found()) return {};
  return LngTextWithArgs(Section, "MissingOpening",
                         {YearText(book.Year), YearText(closing.Year), DateToScreenStr(closing.Date),
                          MoneyText(closing.Value), DateToScreenStr(FirstDayOf(book))});
}

QString MissingOpeningStockNotes(const std::vector<std::uint32_t>& bookIds)
{
  QStringList notes;
  for (const std::uint32_t id : bookIds) {
    Zkdataspace::TBook book;
    book.Id = id;
    book.Load(0);
    if (const QString note = MissingOpeningStockNote(book); !note.isEmpty()) notes << note;
  }
  return notes.join(u'\n');
}
