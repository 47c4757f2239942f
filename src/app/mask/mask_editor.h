// The interactive editor of the input mask: field boxes on the upper row (screen row 11) and
// the lower row (screen row 18), inserted, deleted, widened, narrowed, labelled and centred.
#pragma once

#include <string_view>

namespace app {

// Runs until ESC or CR; both keep every change. With questions in the set only the labels
// can be changed.
void EditMask();

// Clears the mask area (rows 11..23), draws the boxes of fields 1..6 that are in use, the
// selected one marked, and makes `selected` the SelectedField.
void DrawMask(int selected);
// Places the boxes of row 1 or 2 from column 2, each next to the previous one.
void LayOutRow(int row);
// Sum of BoxWidth + 2 over the fields of row 1 or 2.
int RowTotal(int row);
// Packs the slices of the question record in field-number order from position 1.
void AssignSlices();
// The frame of an unselected field when colours are off, in colour slot 7.
void SingleLineBox(int x, int y, int width, int height, std::string_view title);

}  // namespace app
