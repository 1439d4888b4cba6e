#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace veyra {

/// The name of a series ("RawPres") or an option ("DoQC"), compared byte for byte.
class Id {
public:
    Id(std::string name) : _name(std::move(name)) {}
    Id(std::string_view name) : _name(name) {}
    Id(const char* name) : _name(name ? name : "") {}

    [[nodiscard]] const std::string& name() const { return _name; }

    // NOLINTNEXTLINE(modernize-use-nullptr): the check mistakes the 0 the defaulted comparison compares with
    friend auto operator<=>(const Id&, const Id&) = default;

private:
    std::string _name;
};

} // namespace veyra
