#pragma once
// Kinds shared by the editable grid's classes: what a column holds, how its
// cells edit, and how the grid navigates. The numeric values are the order
// listed here.

// What a column's cells hold.
enum TDataType {
  dtStr,       // one line of text
  dtText,      // text of several lines
  dtBool,      // yes or no
  dtInt,       // an integer, or the id of an entry of the column's dictionary
  dtBitSet,    // a set of dictionary ids held as their sum (each a power of two)
  dtFloat,     // a floating-point number shown with Digits decimals
  dtCurr,      // a currency amount shown with Digits decimals
  dtDateTime,  // a date with time of day
  dtDate,      // a date
  dtTime,      // a time of day
  dtActions,   // no value: the row's buttons
  dtCheck,     // the row's check mark
};

// How a cell edits; every mode but emEdit makes the cell a selection control.
enum TEditMode { emEdit, emCombo, emComboList, emCheckBox, emDateTime };

// nmControls: editable cells behave as editors all the time and focus moves
// from editor to editor; nmGrid: cells are selected like a spreadsheet's and
// an edit box opens only while the selected cell is being edited.
enum TNavigationMode { nmControls, nmGrid };
