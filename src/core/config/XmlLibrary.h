#pragma once

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/sax/DocumentHandler.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Xerces as reading and editing veyra.xml need it. Nothing outside this folder includes this file.
namespace veyra::xml {

struct Release {
    template <typename T>
    void operator()(T* object) const
    {
        object->release();
    }
};

template <typename T>
using Owned = std::unique_ptr<T, Release>;

/// Starts the library once for the process. Everything below needs it, and throws `std::bad_alloc` when the
/// memory runs out.
[[nodiscard]] bool start();

/// Both fail unless the text is well formed, and open nothing, whatever the text refers to.
/// `why` receives the line and the parser's words for the first fault.
[[nodiscard]] bool scan(std::string_view text, xercesc::DocumentHandler& handler, std::string* why = nullptr);
[[nodiscard]] Owned<xercesc::DOMDocument> parse(std::string_view text);

/// As UTF-8.
[[nodiscard]] std::optional<std::string> serialize(const xercesc::DOMDocument& document);

/// As UTF-8, with blanks for line ends and none at either end. Null gives the empty text.
[[nodiscard]] std::string cleanText(const XMLCh* text);
/// What XML cannot hold is replaced.
[[nodiscard]] std::u16string fromUtf8(std::string_view text);

} // namespace veyra::xml
