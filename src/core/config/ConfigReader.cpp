#include "core/config/ConfigReader.h"

#include "core/config/XmlLibrary.h"
#include "core/util/Strings.h"

#include <xercesc/sax/AttributeList.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include <utility>
#include <vector>

namespace veyra {

namespace {

class ConfigReader : public xercesc::HandlerBase {
public:
    void startElement(const XMLCh* name, xercesc::AttributeList& attributes) override
    {
        const std::u16string_view tag = name;
        const Element& parent = _open.back();
        Element element{.inRoot = parent.inRoot, .set = parent.set};
        if (!parent.inRoot)
            element.inRoot = tag == u"veyraConfig" && !std::exchange(_rootSeen, true);
        else if (parent.option && (tag == u"current" || tag == u"default"))
            element.target = tag == u"current" ? &parent.option->current : &parent.option->defaultText;
        else if (tag == u"option" && parent.set && attributes.getValue(u"name"))
            element.option = &startOption(*parent.set, attributes);
        else if (tag == u"set")
            element.set = &_sets[xml::cleanText(attributes.getValue(u"name"))];
        else if (auto* active = activeName(tag); active && !active->has_value())
            element.target = &active->emplace();
        _open.push_back(std::move(element));
    }

    void characters(const XMLCh* text, XMLSize_t length) override
    {
        if (_open.back().target)
            _open.back().text.append(text, length);
    }

    void endElement(const XMLCh* /*name*/) override
    {
        // What an element leaves out stays as an earlier one of that name gave it.
        if (const Element& element = _open.back(); !element.text.empty())
            *element.target = xml::cleanText(element.text.c_str());
        _open.pop_back();
    }

    std::optional<ConfigContents> takeContents(std::string* why)
    {
        std::erase_if(_sets, [](const auto& set) { return set.second.empty(); });
        const std::string active1 = _active1.value_or(_active.value_or(""));
        const char* fault = _sets.empty()     ? "it holds no configuration set"
                            : active1.empty() ? "it names no active set"
                                              : nullptr;
        if (fault) {
            if (why)
                *why = fault;
            return std::nullopt;
        }
        return ConfigContents{active1, _active2.value_or(""), std::move(_sets)};
    }

private:
    struct Element {
        bool inRoot = false;
        OptionMap* set = nullptr;      ///< that it is or lies in
        Option* option = nullptr;      ///< that it is
        std::string* target = nullptr; ///< where its text goes
        std::u16string text;
    };

    static Option& startOption(OptionMap& set, const xercesc::AttributeList& attributes)
    {
        Option& option = set[xml::cleanText(attributes.getValue(u"name"))];
        if (const XMLCh* type = attributes.getValue(u"type")) {
            option.type = optionType(xml::cleanText(type));
            option.immediate = xml::cleanText(attributes.getValue(u"immediate")) == "true";
        }
        return option;
    }

    std::optional<std::string>* activeName(std::u16string_view tag)
    {
        if (tag == u"active1")
            return &_active1;
        if (tag == u"active2")
            return &_active2;
        return tag == u"active" ? &_active : nullptr;
    }

    std::vector<Element> _open{Element{}};
    bool _rootSeen = false;
    std::optional<std::string> _active;
    std::optional<std::string> _active1;
    std::optional<std::string> _active2;
    decltype(ConfigContents::sets) _sets;
};

} // namespace

std::optional<ConfigContents> readConfig(std::string_view text, std::string* why)
{
    if (why && trimmed(text, whiteSpace).empty()) {
        *why = "it is empty";
        return std::nullopt;
    }
    ConfigReader reader;
    return xml::scan(text, reader, why) ? reader.takeContents(why) : std::nullopt;
}

} // namespace veyra
