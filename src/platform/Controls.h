// Plain-data state of the controls that the models drive; the shell shows it.
#pragma once

#include <cstdint>

namespace marroway {

// A button or label: whether it shows and whether it takes clicks.
struct Control {
    bool visible = true;
    bool enabled = true;
};

// A picture shown on a screen. `picture` is an id that the shell maps to art.
struct ImageControl {
    int picture = 0;
    bool visible = false;
    int32_t left = 0;
    int32_t top = 0;
};

}  // namespace marroway
