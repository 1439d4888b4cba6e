#pragma once

#include "core/config/Registry.h"

#include <iosfwd>

namespace veyra {

class ConfigDocument;

/// The named configuration sets of a veyra.xml.
///
/// Any number of stores can be open over one file. They do not see each other's changes, but neither do
/// they undo them: a save reads the file again and applies only what was changed through this store.
/// A copy is a further, independent store that starts with the same values.
class RegistryXML : public Registry {
public:
    static constexpr int unusableFile = 2;
    static constexpr int noXmlLibrary = 3;

    /// `status()` tells the outcome; an unusable store gives the callers' defaults and saves nothing.
    /// An override acts like `setActive1SetName`, so a full save stores it; `useSet` does not.
    explicit RegistryXML(std::string path, std::string_view activeSetOverride = {});

    /// These add an option that the working set lacks; it reaches the file with the next change.
    StoredOption<double> getDouble(std::string_view name, double defaultValue) override;
    StoredOption<std::string> getText(std::string_view name, std::string_view defaultText) override;

    /// These ignore an option that the working set lacks.
    void set(std::string_view name, double value) override;
    void set(std::string_view name, std::string_view text) override;

    /// A failure leaves the file intact, is reported on standard error, and keeps the changes pending.
    /// A file that has become unusable since, such as one that a user is still editing, is never replaced.
    bool save(bool immediateOnly) override;
    /// Writes to another file, which is this store's from then on.
    bool saveAs(std::string path, bool immediateOnly);

    [[nodiscard]] int status() const override { return _status; }
    /// In words, what made the file unusable when it was read; empty when it was usable.
    [[nodiscard]] const std::string& problem() const { return _problem; }
    /// The same of the file as it is now.
    [[nodiscard]] static std::string problemOf(const std::string& path);
    [[nodiscard]] const std::string& path() const { return _path; }

    [[nodiscard]] std::string getActive1SetName() const override { return _active1; }
    [[nodiscard]] std::string getActive2SetName() const override { return _active2; }
    [[nodiscard]] std::vector<std::string> getSetNames() const override;
    void setActive1SetName(std::string_view name) override;
    void setActive2SetName(std::string_view name) override { _active2 = name; }

    [[nodiscard]] bool useSet(std::string_view name) override;
    [[nodiscard]] std::string workingSetName() const override { return _working; }

    /// Copies the values as last read or saved.
    bool cloneSet(std::string_view from, std::string_view to) override;
    bool deleteSet(std::string_view name) override;

    [[nodiscard]] std::optional<Option::OPTION_TYPE> getOptionType(std::string_view name) const override;

    /// One line for every option of every set.
    void dump(std::ostream& out) const;

private:
    struct Set {
        OptionMap options;                                     ///< as last read or saved
        std::map<std::string, std::string, std::less<>> edits; ///< current texts that differ from those
        std::vector<std::string> appended;                     ///< options that the file has yet to get
        bool cloned = false;                                   ///< the file has yet to get the whole set

        /// Whether that kind of save writes the option.
        [[nodiscard]] bool takesPart(const std::string& option, bool immediateOnly) const;
    };

    /// A clone, or without `clonedFrom` a deletion.
    struct SetChange {
        std::string name;
        std::optional<std::string> clonedFrom;
    };

    int load(std::string_view activeSetOverride);
    [[nodiscard]] const Option* find(std::string_view name) const;
    Option readOrAppend(std::string_view name, Option::OPTION_TYPE type, std::string_view defaultText);

    [[nodiscard]] bool hasNewActive1() const;
    [[nodiscard]] bool hasChanges(bool immediateOnly) const;
    bool write(const std::string& path, bool immediateOnly);
    void applySetChanges(ConfigDocument& document) const;
    void applyOptions(ConfigDocument& document, bool immediateOnly) const;
    void applyActiveNames(ConfigDocument& document, bool immediateOnly) const;
    void markSaved(bool immediateOnly);

    std::string _path;
    std::string _xml; ///< the file as last read or written
    std::map<std::string, Set, std::less<>> _sets;
    std::vector<SetChange> _setChanges;
    std::string _active1;
    std::string _active2;
    std::string _savedActive1;
    std::string _savedActive2;
    std::string _working;
    int _status = unusableFile;
    std::string _problem;
};

} // namespace veyra
