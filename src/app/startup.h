#pragma once

namespace quelvar {

// What every start of the program sets before its main window exists: names, font and icon. The
// program, the README picture maker and the start-up benchmark share it, so they start alike.
void setUpApplication();

} // namespace quelvar
