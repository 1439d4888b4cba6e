#include "core/config/ConfigDocument.h"

#include <xercesc/dom/DOM.hpp>

#include <algorithm>
#include <utility>

namespace veyra {

using namespace xercesc;

namespace {

bool isNamed(const DOMElement& element, std::u16string_view tag)
{
    return element.getTagName() == tag;
}

/// At any depth, in document order.
std::vector<DOMElement*> descendants(const DOMElement& top, std::u16string_view tag)
{
    std::vector<DOMElement*> found;
    for (DOMElement* element = top.getFirstElementChild(); element;) {
        if (isNamed(*element, tag))
            found.push_back(element);
        DOMElement* next = element->getFirstElementChild();
        for (; !next && element != &top; element = static_cast<DOMElement*>(element->getParentNode()))
            next = element->getNextElementSibling();
        element = next;
    }
    return found;
}

DOMElement* firstDescendant(const DOMElement& top, const XMLCh* tag)
{
    return static_cast<DOMElement*>(top.getElementsByTagName(tag)->item(0));
}

bool isText(const DOMNode& node)
{
    return node.getNodeType() == DOMNode::TEXT_NODE || node.getNodeType() == DOMNode::CDATA_SECTION_NODE;
}

std::string nameOf(const DOMElement& element)
{
    return xml::cleanText(element.getAttribute(u"name"));
}

std::string textOf(const DOMElement& element)
{
    std::u16string text;
    for (const DOMNode* node = element.getFirstChild(); node; node = node->getNextSibling()) {
        if (isText(*node))
            text += node->getNodeValue();
    }
    return xml::cleanText(text.c_str());
}

void setText(DOMElement& element, std::string_view text)
{
    if (textOf(element) == text)
        return;
    for (DOMNode* node = element.getFirstChild(); node;) {
        DOMNode* const visited = std::exchange(node, node->getNextSibling());
        if (isText(*visited))
            element.removeChild(visited)->release();
    }
    element.insertBefore(element.getOwnerDocument()->createTextNode(xml::fromUtf8(text).c_str()),
                         element.getFirstChild());
}

void setChildText(DOMElement& parent, const XMLCh* tag, std::string_view text)
{
    bool found = false;
    for (DOMElement* child = parent.getFirstElementChild(); child; child = child->getNextElementSibling()) {
        if (isNamed(*child, tag)) {
            setText(*child, text);
            found = true;
        }
    }
    if (!found) {
        DOMElement* child = parent.getOwnerDocument()->createElement(tag);
        parent.appendChild(child);
        setText(*child, text);
    }
}

/// Puts the child on a line of its own, in front of the white space that leads to the closing tag.
void appendLine(DOMNode& parent, DOMElement* child, const XMLCh* indentation)
{
    DOMNode* last = parent.getLastChild();
    DOMNode* const closing = last && isText(*last) ? last : nullptr;
    parent.insertBefore(parent.getOwnerDocument()->createTextNode(indentation), closing);
    parent.insertBefore(child, closing);
}

} // namespace

std::optional<ConfigDocument> ConfigDocument::parse(std::string_view text)
{
    ConfigDocument parsed;
    parsed._document = xml::parse(text);
    DOMElement* const top = parsed._document ? parsed._document->getDocumentElement() : nullptr;
    if (!top)
        return std::nullopt;

    parsed._root = isNamed(*top, u"veyraConfig") ? top : firstDescendant(*top, u"veyraConfig");
    if (!parsed._root)
        return std::nullopt;

    parsed._active1 = firstDescendant(*parsed._root, u"active1");
    if (!parsed._active1)
        parsed._active1 = firstDescendant(*parsed._root, u"active");
    if (!parsed._active1)
        return std::nullopt;

    parsed._active2 = firstDescendant(*parsed._root, u"active2");
    parsed._sets = descendants(*parsed._root, u"set");
    return parsed;
}

std::string ConfigDocument::active1() const
{
    return textOf(*_active1);
}

void ConfigDocument::setActive1(std::string_view name)
{
    setText(*_active1, name);
}

void ConfigDocument::setActive2(std::string_view name)
{
    if (_active2)
        setText(*_active2, name);
}

bool ConfigDocument::hasSet(std::string_view name) const
{
    return std::ranges::any_of(
        setElements(name), [](const DOMElement* set) { return firstDescendant(*set, u"option") != nullptr; });
}

void ConfigDocument::cloneSet(std::string_view from, std::string_view to)
{
    if (!setElements(to).empty())
        return;
    const Elements sources = setElements(from);
    DOMElement* const copy = sources.empty() ? _document->createElement(u"set")
                                             : static_cast<DOMElement*>(sources.front()->cloneNode(true));
    copy->setAttribute(u"name", xml::fromUtf8(to).c_str());
    appendLine(sources.empty() ? *_root : *sources.front()->getParentNode(), copy, u"\n  ");
    _sets = descendants(*_root, u"set");
}

void ConfigDocument::deleteSet(std::string_view name)
{
    // The document frees what is taken out of it.
    for (DOMElement* set : setElements(name))
        set->getParentNode()->removeChild(set);
    _sets = descendants(*_root, u"set");
}

void ConfigDocument::addOptionIfMissing(std::string_view set, std::string_view name, const Option& option)
{
    const Elements parents = setElements(set);
    if (parents.empty() || !optionElements(set, name).empty())
        return;
    DOMElement* const element = _document->createElement(u"option");
    element->setAttribute(u"name", xml::fromUtf8(name).c_str());
    element->setAttribute(u"type", xml::fromUtf8(optionTypeName(option.type)).c_str());
    if (option.immediate)
        element->setAttribute(u"immediate", u"true");
    setChildText(*element, u"current", option.current);
    setChildText(*element, u"default", option.defaultText);
    appendLine(*parents.front(), element, u"\n    ");
}

void ConfigDocument::setCurrent(std::string_view set, std::string_view name, std::string_view text)
{
    for (DOMElement* option : optionElements(set, name))
        setChildText(*option, u"current", text);
}

ConfigDocument::Elements ConfigDocument::setElements(std::string_view name) const
{
    Elements found = _sets;
    std::erase_if(found, [&](const DOMElement* set) { return nameOf(*set) != name; });
    return found;
}

ConfigDocument::Elements ConfigDocument::optionElements(std::string_view set, std::string_view name) const
{
    Elements found;
    for (const DOMElement* parent : setElements(set)) {
        std::ranges::copy_if(descendants(*parent, u"option"), std::back_inserter(found),
                             [&](const DOMElement* option) { return nameOf(*option) == name; });
    }
    return found;
}

} // namespace veyra
