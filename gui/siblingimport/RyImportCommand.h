#pragma once
// The import of the sibling invoicing program's documents into the month
// shown by a ledger entries frame. A loop around the import window: the
// user's choices go into a new converter, which converts the period's
// documents into a fresh entries list; the user ticks the entries to import
// in the review window; the ticked entries (or, in the ledger's summary mode,
// their summary entries, and the ticked entries too when they go to the
// VAT records) are appended as copies to the month, which is then shown
// anew and saved. Entries the book already holds (the same number and
// customer, FindBookedDocuments) are named, by their document kind and
// number (RyDocumentName), before anything is appended and
// go in again only when the user says Yes to the question, whose default is
// No; the rest go in either way. Appended entries that break the month's
// date order bring the entries frame's offer to sort the month by date.
// The document kinds chosen go into the settings once the import window
// is accepted. When the conversion ends, the documents it left out and
// those to check (TRyToZkConverter::ProblemsText) are told before anything
// else. Nothing found, or the review cancelled, brings the user
// back to the import window with the previous choices; only a cancel there,
// or an import, ends the command.
//
// An exception of the conversion (the sibling data cannot be read or
// queried) ends the command before anything is appended and goes on to the
// caller. The converter and its lists belong to one round of the loop.
#include <functional>
#include <memory>

class TBookItemsFrame;
class TImportedBookItemsWnd;
class TRyConversionWnd;
class TRyToZkConverter;

// Makes the converter of one round; the standard one when empty.
using TRyConverterMaker = std::function<std::unique_ptr<TRyToZkConverter>()>;

void ImportBookItems(TBookItemsFrame& frame, TRyConversionWnd& conversionWnd, TImportedBookItemsWnd& importedItemsWnd,
                     const TRyConverterMaker& makeConverter = {});
