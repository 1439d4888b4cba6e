#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veyra {

class Registry;

struct OptionFlags {
    bool regGet = false;          ///< read from and written through to the registry
    bool immediateSave = false;   ///< with `regGet`, the registry's own flag takes its place
    bool outputAttribute = false; ///< recorded in the products
};

/// One named option: a number (0 or 1 for a switch) or a text.
class ConfigItem {
public:
    ConfigItem(std::string name, Registry& registry, double defaultValue, OptionFlags flags);
    ConfigItem(std::string name, Registry& registry, std::string_view defaultText, OptionFlags flags);
    ConfigItem(const ConfigItem&) = delete;
    ConfigItem& operator=(const ConfigItem&) = delete;

    [[nodiscard]] const std::string& id() const { return _name; }
    [[nodiscard]] bool isNumeric() const { return _numeric; }
    /// Whether it is read from and saved to the registry; one that is not lives for a run alone.
    [[nodiscard]] bool isRegistryBound() const { return _flags.regGet; }
    [[nodiscard]] bool isImmediateSave() const { return _flags.immediateSave; }
    [[nodiscard]] bool isOutputAttribute() const { return _flags.outputAttribute; }

    /// 0 for a text item.
    [[nodiscard]] double value() const { return _held.value_or(_number.current); }
    /// Truncated toward zero and held within the range of int; NaN gives 0.
    [[nodiscard]] int intValue() const;
    [[nodiscard]] bool boolValue() const { return value() != 0; }
    /// Empty for a numeric item.
    [[nodiscard]] const std::string& text() const { return _text.current; }

    /// Setting what `value()` gives already changes nothing; any other number ends a hold.
    void set(double value);
    void set(std::string_view text);
    /// A hold stays in force.
    void restoreDefault();

    /// See ConfigSet::hold.
    void hold(double value) { _held = value; }
    void release() { _held.reset(); }

    /// Whether it differs from what was last saved.
    [[nodiscard]] bool changed() const { return _changed; }
    void hasBeenSaved();

    /// One line for debugging.
    [[nodiscard]] std::string dump() const;

private:
    template <typename T>
    struct Values {
        T current{};
        T saved{};
        T byDefault{};
    };

    template <typename T>
    void assign(Values<T>& values, const T& value);

    std::string _name;
    Registry& _registry;
    OptionFlags _flags;
    bool _numeric;
    bool _changed = false;
    Values<double> _number;
    Values<std::string> _text;
    std::optional<double> _held;
};

} // namespace veyra
