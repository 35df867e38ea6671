#pragma once
// The years of the company's stored books, read through the store's books
// query: the year a new book is proposed for, and the stored book a new one
// would share its year with. Store errors pass to the caller.
#include <QString>

#include <cstdint>
#include <optional>

// The year a new book is proposed for: `year` (this year) while no stored
// book has it, else the year after the latest stored book.
std::int32_t FreeBookYear(std::int32_t year);

// The taxpayer's name of the first stored book of the year (empty when the
// book names none); nothing when no stored book has the year.
std::optional<QString> StoredBookOfYear(std::int32_t year);
