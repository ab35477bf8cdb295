// The last resort of a broken contract.
#include "math/Contract.h"

#include <cstdlib>
#include <iostream>

#include "math/Globals.h"

namespace marroway {

void contractBroken(ContractGuard* guard, std::string_view text) {
    if (guard) guard->broken(text);
    std::cerr << kGameTitle << ": " << text << '\n';
    std::_Exit(EXIT_FAILURE);
}

}  // namespace marroway
