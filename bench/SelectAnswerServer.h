#pragma once
// The stand-in server of the select benchmarks: its answer has the given
// number of rows of 20 columns in the shape of a year's ledger entries (id,
// number, dates, counterparty texts, amounts), with values scattered so that
// sorts have real work to do.
#include "datacore/SelectRequest.h"
#include "datacore/ServerInterfaces.h"

#include <QByteArray>

#include <cstdint>

namespace Bench {

constexpr int Columns = 20;
// Type codes of the columns, in order.
constexpr std::int32_t Types[Columns] = {3, 3, 8, 8, 6, 6, 6, 10, 5, 5, 5, 5, 5, 5, 4, 2, 7, 9, 1, 13};

// Cell texts as the store writes them; the values are scattered so that the
// sorts have real work to do.
inline QByteArray Cell(int row, int column) {
  const unsigned scatter = static_cast<unsigned>(row) * 2654435761u + static_cast<unsigned>(column) * 40503u;
  switch (Types[column]) {
    case 1:
      return QByteArray::number(scatter % 2);
    case 2:
    case 3:
    case 13:
      return QByteArray::number(column == 0 ? row + 1 : static_cast<int>(scatter % 100000));
    case 4:
    case 5:
      return QByteArray::number(static_cast<double>(scatter % 10000000) / 100.0, 'f', 2);
    case 7:
      return QByteArray("2019-") + QByteArray::number(scatter % 12 + 1).rightJustified(2, '0') + "-" +
             QByteArray::number(scatter % 28 + 1).rightJustified(2, '0') + " 12:" +
             QByteArray::number(scatter % 60).rightJustified(2, '0') + ":00";
    case 8:
      return QByteArray("2019-") + QByteArray::number(scatter % 12 + 1).rightJustified(2, '0') + "-" +
             QByteArray::number(scatter % 28 + 1).rightJustified(2, '0');
    case 9:
      return QByteArray::number(scatter % 24).rightJustified(2, '0') + ":30:00";
    default:
      return QByteArray("Kontrahent sp. z o.o. nr ") + QByteArray::number(scatter % 5000) + " \xC5\xBC\xC3\xB3\xC5\x82w";
  }
}

class TBenchServer : public Network::TDirectServer {
public:
  explicit TBenchServer(int rows) {
    for (int c = 0; c < Columns; ++c) {
      FAnswer.Symbols.append(QByteArray::number(200 + c));
      FAnswer.Aliases.append("Kolumna " + QByteArray::number(c));
      FAnswer.Types.append(QByteArray::number(Types[c]));
    }
    FAnswer.Values.reserve(static_cast<qsizetype>(rows) * Columns);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < Columns; ++c) {
        FAnswer.Values.append(Cell(r, c));
      }
    }
  }
  void DirectLoad(TBasicDataObject*) override {}
  std::uint32_t DirectInsert(TBasicDataObject*, const TDuplicationParams*, const std::uint32_t*) override {
    return 0;
  }
  void DirectUpdate(TBasicDataObject*, const TDuplicationParams*) override {}
  void DirectSelect(TSelectRequest* request) override {
    request->Symbols = FAnswer.Symbols;
    request->Aliases = FAnswer.Aliases;
    request->Types = FAnswer.Types;
    request->Values = FAnswer.Values;
  }

private:
  TSelectRequest FAnswer;
};

}  // namespace Bench
