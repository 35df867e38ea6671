#pragma once
// The highest key the store's indexes take: object ids, type numbers and link
// values all stay at or below it.
#include <cstdint>

namespace Dbstorage {

inline constexpr std::uint32_t MaxIndexKey = 52428800;

// Raises EMaxIndexSizeExceeded for a key above MaxIndexKey.
void CheckIndexKey(std::uint32_t key);

}  // namespace Dbstorage
