#pragma once
// The other stored receipts that carry a receipt's number, and the removal
// of those that may go when the user lets the edited receipt take the
// number over.
//
// Both receipt families are searched (internal and cost-update receipts of
// every kind), by the exact number text. A receipt booked into the ledger
// stays whatever the user answers: the ledger entry made from it refers to
// it by that number, and removing it would leave the entry without its
// document. The question names the receipts that will be deleted and those
// that stay. Store errors pass to the caller.
#include "foundation/DateTime.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TNumberedReceipt {
  std::uint16_t TypeId = 0;  // the receipt's object type
  std::uint32_t Id = 0;
  std::uint32_t Kind = 0;  // its document kind, 1 to 5
  QString SeqNo;
  TDateTime IssueDate = 0;
  bool Booked = false;
};

class TReceiptSeqNoConflicts {
public:
  // Finds the stored receipts other than the one of type `ownType` and id
  // `ownId` (0: not stored yet) whose number is `seqNo`.
  TReceiptSeqNoConflicts(const QString& seqNo, std::uint16_t ownType, std::uint32_t ownId);

  bool IsEmpty() const { return FReceipts.empty(); }
  const std::vector<TNumberedReceipt>& Receipts() const { return FReceipts; }
  // The question to ask before the edited receipt takes the number.
  QString Question() const;
  // Deletes the receipts that are not booked; the booked ones stay.
  void DeleteUnbooked() const;

  // How a receipt is named in the question: its kind, number and issue date.
  static QString Describe(const TNumberedReceipt& receipt);

private:
  QString FSeqNo;
  std::vector<TNumberedReceipt> FReceipts;
};
