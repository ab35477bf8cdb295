// The one helper the port interfaces share.
#include "platform/Ports.h"

#include <cstdlib>
#include <iostream>

namespace marroway {

void fatalStop(MessageBoxes* boxes, std::string_view text, std::string_view title) {
    if (boxes) boxes->showFatal(text, title);
    // A platform whose box returned anyway still ends here, at once.
    std::cerr << title << ": " << text << '\n';
    std::_Exit(EXIT_FAILURE);
}

}  // namespace marroway
