#pragma once
// The data file's writes of the book window and its entries frame. Every
// change they commit to the store is written to the company's data file at
// once, so that nothing entered is lost when the program ends unasked (a
// crash, a power cut, the end of the session).
//
// A write that fails leaves the changes in the store: the user is told once
// per opening of the book window what could not be written and why, and
// goes on working; the book window still closes. Each later change tries
// the write again (silently while it keeps failing), and the main window's
// save and closing roads try again and report. A write that succeeds again
// arms the message for the next failure (TDataFileSaves).

class TBasicDataObject;

// Marks the whole object (a book with every month and entry, the equipment
// record) for storing and writes it to the store.
void StoreWhole(TBasicDataObject& object);

// A book is being shown: its first failed write will be told.
void BeginBookDataFileSaves();
// Writes the data file; false when it could not be written.
bool SaveBookDataFile();
