// The game's source of chance: uniform numbers in [0, 1). Every draw of the
// game says how it turns one into a whole number.
#pragma once

namespace marroway {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

}  // namespace marroway
