// One group of the settings store read as a screen's settings: each value
// checked, and a note of everything that could not be used. A damaged line
// of the group is moved aside before anything is read, so that the values on
// the other lines count and the file takes writes again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Ports.h"

namespace marroway {

class StoredGroup {
  public:
    // Reads `probeKey` of the group to find a damaged line, and moves the
    // group's damaged lines aside when there is one.
    StoredGroup(SettingsStore& store, std::string_view app, std::string_view section,
                std::string_view probeKey);

    // The whole number stored at the key of the group (or of `section`), or
    // nothing when it is absent or cannot be used. A value that `accepts`
    // refuses is noted as not being `choices` ("0 or 1", "from 0 to 100")
    // and left as it is in the store.
    std::optional<int32_t> whole(std::string_view key, const std::function<bool(int32_t)>& accepts,
                                 std::string_view choices, std::string_view section = {});

    void note(std::string text);
    // What could not be used, one after another with "; " between; empty when everything read.
    const std::string& problems() const { return problems_; }

  private:
    SettingsStore& store_;
    std::string_view app_;
    std::string_view section_;
    std::string problems_;
};

}  // namespace marroway
