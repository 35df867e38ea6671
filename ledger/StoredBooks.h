#pragma once
// The company's stored books by year, read through the store's books query.
// Store errors (EDatabaseError) pass to the caller.
#include <cstdint>
#include <vector>

namespace Zkdataspace {

// The ids of the stored books of the years first to last, in the order of
// their years (books of one year in the query's order).
std::vector<std::uint32_t> StoredBooksOfYears(int first, int last);

}  // namespace Zkdataspace
