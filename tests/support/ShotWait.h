// The screenshot tools' wait: the event loop runs until the state comes, and
// a state that never came is said, with the line that waited for it.
#pragma once

#include <QTest>
#include <cstdio>

namespace marroway::shots {

// The tool's own name for its messages, defined by each tool.
extern const char* const kToolName;

template <class Done>
void wait(Done done, int ms, int line = __builtin_LINE()) {
    if (!QTest::qWaitFor(done, ms))
        std::fprintf(stderr, "%s: the wait at line %d timed out\n", kToolName, line);
}

}  // namespace marroway::shots
