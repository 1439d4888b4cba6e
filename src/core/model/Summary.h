#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace veyra {

/// What processing has to tell the user: topics in the order of their names, each a list of items.
class Summary {
public:
    void addItem(const std::string& topic, std::string item);
    /// The text directly followed by the number.
    void addItem(const std::string& topic, const std::string& text, int number);
    void addIfNotPresent(const std::string& topic, const std::string& item);

    [[nodiscard]] bool containsItem(const std::string& topic, const std::string& item) const;
    [[nodiscard]] std::vector<std::string> topics() const;
    [[nodiscard]] std::vector<std::string> items(const std::string& topic) const;

    void clear() { _topics.clear(); }
    /// Removes the topic's items that contain `pattern`. The topic exists afterwards, even when empty.
    void clearPattern(const std::string& topic, std::string_view pattern);

    /// One topic, or all of them.
    [[nodiscard]] std::string toTxt(const std::string& topic = {}) const;
    /// Items can quote the input file, so all markup in them but bold and red is escaped.
    [[nodiscard]] std::string toHtml() const;

private:
    std::map<std::string, std::vector<std::string>> _topics;
};

} // namespace veyra
