#pragma once
// The years of the company's stored books, read through the store's books
// query: the year a new book is proposed for, the years a window offers for
// a book's year, and the stored book a new one would share its year with.
// Store errors pass to the caller.
#include "ledger/YearRanges.h"

#include <QString>

#include <cstdint>
#include <optional>

// The year a new book is proposed for, one of `years` (the years a book is
// kept for): the one nearest to `year` (this year) while no stored book has
// it, else the year after the latest stored book, else the latest year no
// stored book has; the nearest one when every year has a book.
std::int32_t FreeBookYear(const Zkdataspace::TYearRange& years, std::int32_t year);

// The years whose books the windows take: those a book is kept for
// (LedgerYears) and those of the stored books.
Zkdataspace::TYearRange BookYears();

// The taxpayer's name of the first stored book of the year (empty when the
// book names none); nothing when no stored book has the year.
std::optional<QString> StoredBookOfYear(std::int32_t year);
