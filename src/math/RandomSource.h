// The game's source of chance: uniform numbers in [0, 1). Every draw of the
// game says how it turns one into a whole number.
#pragma once

namespace marroway {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    // Moves the stream on by `count` numbers nobody looks at.
    virtual void discard(int64_t count) {
        for (int64_t i = 0; i < count; ++i) (void)next();
    }
};

}  // namespace marroway
