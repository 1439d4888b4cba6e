#pragma once

#include "core/wmo/WMOcodeGroup.h"

#include <string>
#include <vector>

namespace veyra {

/// One numbered section of a part. Sections 1 to 10 are those of the code form.
class WMOsection {
public:
    static constexpr int headingNumber = 0;
    static constexpr int regionalNumber = 9;  ///< 51515
    static constexpr int nationalNumber = 10; ///< 61616 and 62626
    static constexpr int trailerNumber = 100; ///< the closing "="

    explicit WMOsection(int number) : _number(number) {}

    std::vector<WMOcodeGroup> groups;

    [[nodiscard]] int sectionNumber() const { return _number; }

    void append(std::string text, bool newLine = false) { groups.emplace_back(std::move(text), newLine); }
    /// Puts a new group before the one at `index`, or at the end when there is none, and returns it.
    WMOcodeGroup& insertGroup(std::string text, int index);
    /// Does nothing when there is no such group.
    void deleteGroup(int index);

private:
    int _number;
};

} // namespace veyra
