#pragma once
// The data-format versions of the sibling invoicing program.
//
// Three fixed lists of signatures, compared exactly and case-sensitively:
// - the data-format signatures (ten characters), each with an ordinal that
//   orders the formats; two pairs share an ordinal, and for them the list
//   order is not the order of ordinals;
// - the archive signatures ("..._BCK"), kept for completeness: the sibling's
//   data file is read only through its storage module, never parsed here;
// - the signatures of the maker's third program ("MQ..."), which appear only
//   as second stamps of sibling properties.
//
// The two version tests answer what the sibling factory answers for the data
// core's version rule. Nothing here throws or keeps changing state.
#include <QByteArray>

#include <array>

namespace Rydataspace {

struct TRySignature {
  const char* Text;
  unsigned Ordinal;
};

// The data-format signatures in the sibling program's own order.
inline constexpr std::array<TRySignature, 25> RyDataSignatures = {{
    {"RY190KRV10", 1},  {"RY190KRV11", 2},  {"RY191KRV11", 3},  {"RY1910KR11", 4},  {"RY192KRV11", 5},
    {"RY193KRV12", 6},  {"RY194KRV12", 11}, {"RY195KRV13", 12}, {"RY200KRV12", 7},  {"RY210KRV12", 8},
    {"RY220KRV12", 9},  {"RY230KRV12", 10}, {"RY240KRV12", 11}, {"RY250KRV13", 12}, {"RY251KRV13", 13},
    {"RY260KRV13", 14}, {"RY261KRV14", 15}, {"RY262KRV15", 16}, {"RY270KRV16", 17}, {"RY271KRV16", 18},
    {"RY300KRV17", 19}, {"RY310KRV18", 20}, {"RY340KRV19", 21}, {"RY343KRV19", 22}, {"RY344KRV19", 23},
}};
// The newest data format, a copy of the last entry.
inline constexpr const char* RyCurrentDataSignature = "RY344KRV19";

// The archive signatures, oldest first.
inline constexpr std::array<const char*, 14> RyArchiveSignatures = {
    "RY190KRV10_BCK", "RY190KRV11_BCK", "RY191KRV11_BCK", "RY193KRV12_BCK", "RY200KRV12_BCK",
    "RY220KRV12_BCK", "RY230KRV12_BCK", "RY260KRV13_BCK", "RY261KRV14_BCK", "RY262KRV15_BCK",
    "RY270KRV16_BCK", "RY271KRV16_BCK", "RY340KRV19_BCK", "RY344KRV19_BCK",
};
inline constexpr const char* RyCurrentArchiveSignature = "RY344KRV19_BCK";

// The third program's signatures, oldest first.
inline constexpr std::array<const char*, 7> MqDataSignatures = {
    "MQ100KRV14", "MQ110KRV16", "MQ120KRV16", "MQ130KRV17", "MQ140KRV17", "MQ141KRV19", "MQ142KRV19",
};

// The ordinal of a data-format signature; 0 for any other text.
unsigned RySignatureOrdinal(const QByteArray& signature);
// True exactly for the 25 data-format signatures.
bool IsKnownRySignature(const QByteArray& signature);
// Whether a property stamped with `stamp` is present in data of `dataVersion`:
// never for "TMP"; always for an empty data version; otherwise when the
// stamp's ordinal is not above the data version's (so an empty or unlisted
// stamp always is, and a listed stamp never is in data of an unlisted
// version).
bool IsRySignatureNotOlder(const QByteArray& stamp, const QByteArray& dataVersion);

}  // namespace Rydataspace
