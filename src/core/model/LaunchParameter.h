#pragma once

#include "core/util/Missing.h"

namespace veyra {

/// One launch value, with what the file said and what the user chose.
class LaunchParameter {
public:
    /// Records the value as read.
    void set(double value)
    {
        _value = _readValue = value;
        _available = true;
    }

    /// An override wins over `ignore`; the missing value withdraws it and restores the value as read.
    void adjust(double overrideValue, bool ignore)
    {
        const bool overridden = !isMissing(overrideValue);
        _value = overridden ? overrideValue : _readValue;
        _ignored = ignore && !overridden;
        _available = !isMissing(_value);
    }

    /// Takes the value for missing until the next `adjust`, as if the file had none.
    void withdraw()
    {
        _value = missingValue;
        _available = false;
    }

    /// Whether there is a value; one that the user ignores counts only with `useIgnored`.
    [[nodiscard]] bool avail(bool useIgnored) const { return _available && (useIgnored || !_ignored); }
    [[nodiscard]] bool ignored() const { return _ignored; }

    /// The override if there is one, else the value as read, ignored or not.
    [[nodiscard]] double value() const { return _value; }
    [[nodiscard]] double readValue() const { return _readValue; }
    /// The value, or the missing value when there is none or it is ignored.
    [[nodiscard]] double usableValue() const { return avail(false) ? _value : missingValue; }

private:
    double _value = missingValue;
    double _readValue = missingValue;
    bool _available = false;
    bool _ignored = false;
};

} // namespace veyra
