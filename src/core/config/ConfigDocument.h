#pragma once

#include "core/config/Option.h"
#include "core/config/XmlLibrary.h"

#include <vector>

namespace veyra {

/// The text of a veyra.xml, parsed, for RegistryXML to edit. Comments, white space and unknown
/// elements survive. A set may be spread over several elements of one name.
class ConfigDocument {
public:
    /// Nothing unless the text is well formed and has an element for active set 1.
    [[nodiscard]] static std::optional<ConfigDocument> parse(std::string_view text);
    [[nodiscard]] std::optional<std::string> text() const { return xml::serialize(*_document); }

    [[nodiscard]] std::string active1() const;
    void setActive1(std::string_view name);
    /// A document without that element gets none.
    void setActive2(std::string_view name);

    /// An element without options is no set.
    [[nodiscard]] bool hasSet(std::string_view name) const;
    /// Adds a copy of `from`, or an empty set when there is none. Does nothing when `to` exists.
    void cloneSet(std::string_view from, std::string_view to);
    void deleteSet(std::string_view name);

    /// These do nothing when there is no such set.
    void addOptionIfMissing(std::string_view set, std::string_view name, const Option& option);
    void setCurrent(std::string_view set, std::string_view name, std::string_view text);

private:
    using Elements = std::vector<xercesc::DOMElement*>;

    ConfigDocument() = default;
    [[nodiscard]] Elements setElements(std::string_view name) const;
    [[nodiscard]] Elements optionElements(std::string_view set, std::string_view name) const;

    xml::Owned<xercesc::DOMDocument> _document;
    xercesc::DOMElement* _root = nullptr;
    xercesc::DOMElement* _active1 = nullptr;
    xercesc::DOMElement* _active2 = nullptr;
    Elements _sets;
};

} // namespace veyra
