#pragma once

#include "core/config/Option.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veyra {

/// What a registry knows of one option.
template <typename T>
struct StoredOption {
    T value{};
    T defaultValue{};
    bool immediate = false; ///< written by a save of immediate options
};

/// The store behind a ConfigSet. This base keeps one set, "internal", in memory and saves nothing.
///
/// Reads and writes go to the working set, which is active set 1 unless `useSet` has chosen another.
class Registry {
public:
    virtual ~Registry() = default;

    /// An option that the working set lacks has the given default.
    virtual StoredOption<double> getDouble(std::string_view name, double defaultValue);
    virtual StoredOption<std::string> getText(std::string_view name, std::string_view defaultText);

    virtual void set(std::string_view name, double value);
    virtual void set(std::string_view name, std::string_view text);

    /// Writes every change, or those of the immediate options. False when they could not be written;
    /// having nothing to write is success.
    virtual bool save(bool immediateOnly);

    /// 0 when the store is usable.
    [[nodiscard]] virtual int status() const;

    [[nodiscard]] virtual std::string getActive1SetName() const;
    /// The set for a derived descending sounding; empty when none is named.
    [[nodiscard]] virtual std::string getActive2SetName() const;
    /// In byte order.
    [[nodiscard]] virtual std::vector<std::string> getSetNames() const;
    [[nodiscard]] bool hasSet(std::string_view name) const;

    /// Also makes it the working set. The next full save stores the name.
    virtual void setActive1SetName(std::string_view name);
    virtual void setActive2SetName(std::string_view name);

    /// Makes a set the working set and leaves the active names alone, in memory and in every later save.
    /// A ConfigSet built afterwards holds that set's options; one built before must not be changed until
    /// its own set is in use again. False, and no change, when there is no such set.
    [[nodiscard]] virtual bool useSet(std::string_view name);
    [[nodiscard]] virtual std::string workingSetName() const;

    /// False when `from` does not exist or `to` does.
    virtual bool cloneSet(std::string_view from, std::string_view to);
    /// False when there is no such set.
    virtual bool deleteSet(std::string_view name);

    [[nodiscard]] virtual std::optional<Option::OPTION_TYPE> getOptionType(std::string_view name) const;

private:
    std::map<std::string, double, std::less<>> _numbers;
    std::map<std::string, std::string, std::less<>> _texts;
};

} // namespace veyra
