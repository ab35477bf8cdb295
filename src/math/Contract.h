// What happens when a caller breaks a routine's contract: the game cannot go
// on. The mathematics knows no message boxes; whoever owns a reel position
// hands it a guard that shows the fatal message.
#pragma once

#include <string_view>

namespace marroway {

class ContractGuard {
  public:
    virtual ~ContractGuard() = default;
    // Shows the message and ends the program; must not return.
    virtual void broken(std::string_view text) = 0;
};

// Tells the guard (if any), then ends the program at once with the message on
// standard error in case the guard returned.
[[noreturn]] void contractBroken(ContractGuard* guard, std::string_view text);

}  // namespace marroway
