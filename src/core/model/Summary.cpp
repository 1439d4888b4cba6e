#include "core/model/Summary.h"

#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

namespace {

std::string escapeExceptEmphasis(std::string_view text)
{
    std::string html = escapeMarkup(text);
    for (const char* tag : {"<b>", "</b>", "<font color=\"red\">", "</font>"})
        html = replaceAll(html, escapeMarkup(tag), tag);
    return html;
}

} // namespace

void Summary::addItem(const std::string& topic, std::string item)
{
    _topics[topic].push_back(std::move(item));
}

void Summary::addItem(const std::string& topic, const std::string& text, int number)
{
    addItem(topic, text + std::to_string(number));
}

void Summary::addIfNotPresent(const std::string& topic, const std::string& item)
{
    if (!containsItem(topic, item))
        addItem(topic, item);
}

bool Summary::containsItem(const std::string& topic, const std::string& item) const
{
    const auto found = _topics.find(topic);
    return found != _topics.end() && std::ranges::count(found->second, item) > 0;
}

std::vector<std::string> Summary::topics() const
{
    std::vector<std::string> names;
    names.reserve(_topics.size());
    for (const auto& topic : _topics)
        names.push_back(topic.first);
    return names;
}

std::vector<std::string> Summary::items(const std::string& topic) const
{
    const auto found = _topics.find(topic);
    return found == _topics.end() ? std::vector<std::string>() : found->second;
}

void Summary::clearPattern(const std::string& topic, std::string_view pattern)
{
    std::erase_if(_topics[topic], [&](const std::string& item) { return contains(item, pattern); });
}

std::string Summary::toTxt(const std::string& topic) const
{
    std::string text;
    for (const std::string& name : topic.empty() ? topics() : std::vector{topic}) {
        text += name + "\n";
        for (const std::string& item : items(name))
            text += "- " + item + "\n";
    }
    return text;
}

std::string Summary::toHtml() const
{
    std::string html;
    for (const auto& [topic, topicItems] : _topics) {
        html += "<h4>" + escapeExceptEmphasis(topic) + "</h4><ul>";
        for (const std::string& item : topicItems)
            html += "<li>" + escapeExceptEmphasis(item) + "</li>";
        html += "</ul>";
    }
    return html;
}

} // namespace veyra
