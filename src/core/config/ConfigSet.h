#pragma once

#include "core/config/ConfigItem.h"
#include "core/config/OptionTable.h"
#include "core/util/Missing.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veyra {

/// The options of one configuration. Changes reach the registry at once, and its file on `save`.
class ConfigSet {
public:
    using Items = std::map<std::string, ConfigItem, std::less<>>;

    /// The registry must outlive the set.
    explicit ConfigSet(Registry& registry) : _registry(registry) {}
    virtual ~ConfigSet() = default;
    ConfigSet(const ConfigSet&) = delete;
    ConfigSet& operator=(const ConfigSet&) = delete;

    /// These give the fallback when the set has no such option.
    [[nodiscard]] double value(std::string_view name, double fallback = missingValue) const;
    [[nodiscard]] int intValue(std::string_view name, int fallback = 0) const;
    [[nodiscard]] bool boolValue(std::string_view name, bool fallback = false) const;
    [[nodiscard]] std::string text(std::string_view name, std::string_view fallback = {}) const;

    [[nodiscard]] bool exists(std::string_view name) const { return _items.contains(name); }
    /// Null when there is no such option. Valid until that name is added again or removed.
    [[nodiscard]] ConfigItem* find(std::string_view name);
    [[nodiscard]] const ConfigItem* find(std::string_view name) const;
    /// In name order.
    [[nodiscard]] const Items& items() const { return _items; }

    /// False, and nothing added, when there is no such option.
    bool set(std::string_view name, double value);
    bool set(std::string_view name, std::string_view text);
    /// Sets an option from a text that a user typed, as a command line or a script gives it: any text for a
    /// text option; for a numeric one a plain decimal number, or true or false, that the option can take
    /// (one of its choices where it has them). Empty when it was set; otherwise why not, and the option is
    /// left as it was.
    [[nodiscard]] std::string setFromText(std::string_view name, std::string_view text);

    /// Lays a number over an option for the present sounding, until `release` or a `set` to another
    /// number. Every getter sees it, but it never reaches the registry, counts as changed or is saved.
    /// Both ignore an unknown name.
    void hold(std::string_view name, double value);
    void release(std::string_view name);

    /// These replace an option of the same name. Without flags it lives in this object only.
    void add(std::string_view name, double defaultValue, OptionFlags flags = {});
    void add(std::string_view name, std::string_view defaultText, OptionFlags flags = {});
    void add(std::span<const OptionDefinition> table);
    void remove(std::string_view name);

    void restoreDefault();

    /// Whether any option differs from what was last saved.
    [[nodiscard]] bool changed() const;
    /// False when the registry could not write; the options then stay changed.
    bool save(bool immediateOnly);

    /// The registry's working set.
    [[nodiscard]] std::string getSetName() const;
    [[nodiscard]] std::vector<std::string> getSetNames() const;

    /// A line for each option, for debugging.
    [[nodiscard]] std::vector<std::string> dump() const;

private:
    Registry& _registry;
    Items _items;
};

/// The number that is the whole text: digits with a sign and a point, no blank and no exponent.
[[nodiscard]] std::optional<double> decimal_from_string(std::string_view text);

} // namespace veyra
