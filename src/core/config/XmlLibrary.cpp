#include "core/config/XmlLibrary.h"

#include "core/config/DefaultConfig.h"
#include "core/util/OutOfMemory.h"
#include "core/util/Strings.h"
#include "core/util/XmlText.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PanicHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include <algorithm>
#include <memory_resource>
#include <new>

namespace veyra::xml {

using namespace xercesc;

namespace {

constexpr std::size_t maxEntityExpansions = 1000;

const XMLByte* bytesOf(std::string_view text)
{
    return reinterpret_cast<const XMLByte*>(text.data());
}

std::u16string_view viewOf(const XMLCh* text)
{
    return text ? text : u"";
}

/// Serves "veyra.dtd" from memory and anything else as empty, so that a configuration file cannot pull
/// other files or URLs into the products.
class VeyraEntityResolver : public EntityResolver {
public:
    InputSource* resolveEntity(const XMLCh* /*publicId*/, const XMLCh* systemId) override
    {
        const std::string_view text = viewOf(systemId) == u"veyra.dtd" ? veyradtd() : "";
        // The parser takes the source over.
        return new MemBufInputSource(bytesOf(text), text.size(), systemId);
    }
};

/// Memory that goes all at once: Debian's Xerces 3.2 leaks a record for each external definition it loads.
class Arena : public MemoryManager {
public:
    void* allocate(XMLSize_t size) override
    {
        try {
            return _memory.allocate(std::max<XMLSize_t>(size, 1));
        } catch (const std::bad_alloc&) {
            // What the parser expects of its memory, and leaves alone as it unwinds.
            throw OutOfMemoryException();
        }
    }
    void deallocate(void* /*block*/) override {}
    MemoryManager* getExceptionMemoryManager() override { return XMLPlatformUtils::fgMemoryManager; }

private:
    std::pmr::monotonic_buffer_resource _memory;
};

template <typename Parser>
class Guarded : public Parser {
public:
    explicit Guarded(MemoryManager* memory) : Parser(nullptr, memory)
    {
        _limits.setEntityExpansionLimit(maxEntityExpansions);
        this->setSecurityManager(&_limits);
        this->setEntityResolver(&_resolver);
        this->setDisableDefaultEntityResolution(true);
    }

    bool read(std::string_view text)
    {
        this->parse(MemBufInputSource(bytesOf(text), text.size(), "veyra.xml"));
        return this->getErrorCount() == 0;
    }

    /// The security manager does not count what is expanded inside the type definition, so the nesting of
    /// entities is bounded as they are declared.
    void entityDecl(const DTDEntityDecl& entity, bool isParameter, bool isIgnored) override
    {
        const auto startsReference = [](XMLCh c) { return c == u'&' || c == u'%'; };
        _nesting *= 1 + std::ranges::count_if(viewOf(entity.getValue()), startsReference);
        if (_nesting > maxEntityExpansions)
            throw SAXException("entities nested too deeply");
        Parser::entityDecl(entity, isParameter, isIgnored);
    }

private:
    SecurityManager _limits;
    VeyraEntityResolver _resolver;
    std::size_t _nesting = 1;
};

/// Keeps the first fault in words. The parser stops at the first fatal one by itself; a copy of the fault
/// thrown from here would outlive the memory that it lies in.
class FirstFault : public ErrorHandler {
public:
    void warning(const SAXParseException& /*fault*/) override {}
    void error(const SAXParseException& fault) override { keep(fault); }
    void fatalError(const SAXParseException& fault) override { keep(fault); }
    void resetErrors() override {}

    std::string text;

private:
    void keep(const SAXParseException& fault);
};

/// The result of `work`, or an empty one when the library throws. Its exceptions share no base. Memory that
/// runs out is no fault of the text, and is thrown on as `std::bad_alloc`.
template <typename Work>
auto orEmpty(Work work) -> decltype(work())
{
    try {
        return work();
    } catch (const XMLException&) {
    } catch (const SAXException&) {
    } catch (const DOMException&) {
    } catch (const OutOfMemoryException&) {
        throw std::bad_alloc();
    }
    return {};
}

std::string toUtf8(const XMLCh* text)
{
    const std::u16string_view view = viewOf(text);
    // Nearly everything is ASCII, and a transcoder for each text would slow loading down.
    if (std::ranges::all_of(view, [](XMLCh c) { return c < 0x80; }))
        return {view.begin(), view.end()};
    return orEmpty([&] {
        const TranscodeToStr utf8(text, "UTF-8");
        return std::string(reinterpret_cast<const char*>(utf8.str()), utf8.length());
    });
}

void FirstFault::keep(const SAXParseException& fault)
{
    if (text.empty())
        text = "line " + std::to_string(fault.getLineNumber()) + ", column " +
               std::to_string(fault.getColumnNumber()) + ": " + toUtf8(fault.getMessage());
}

} // namespace

/// The library's own handler ends the program, with "Unknown reason" when the memory runs out as it starts.
/// This one throws std::bad_alloc then, and else that the library cannot start.
class Panic : public PanicHandler {
public:
    struct CannotStart {};

    void panic(PanicReasons /*reason*/) override
    {
        requireMemory(1 << 20);
        throw CannotStart();
    }
};

bool start()
{
    static Panic panic;
    static const bool started = [] {
        try {
            return orEmpty([] {
                XMLPlatformUtils::Initialize(XMLUni::fgXercescDefaultLocale, nullptr, &panic);
                return true;
            });
        } catch (const Panic::CannotStart&) {
            return false;
        }
    }();
    return started;
}

bool scan(std::string_view text, DocumentHandler& handler, std::string* why)
{
    FirstFault faults;
    const bool read = orEmpty([&] {
        Arena memory;
        Guarded<SAXParser> parser(&memory);
        parser.setDocumentHandler(&handler);
        parser.setErrorHandler(&faults);
        // Only a parser with a handler for them is told of declarations.
        HandlerBase declarations;
        parser.setDTDHandler(&declarations);
        return parser.read(text);
    });
    if (why && !read)
        *why = faults.text.empty() ? "it is not valid XML" : "it is not valid XML (" + faults.text + ")";
    return read;
}

Owned<DOMDocument> parse(std::string_view text)
{
    return orEmpty([&] {
        Guarded<XercesDOMParser> parser(XMLPlatformUtils::fgMemoryManager);
        parser.setLoadExternalDTD(false); // editing has no use for it
        parser.setCreateEntityReferenceNodes(false);
        return Owned<DOMDocument>(parser.read(text) ? parser.adoptDocument() : nullptr);
    });
}

std::optional<std::string> serialize(const DOMDocument& document)
{
    return orEmpty([&]() -> std::optional<std::string> {
        MemBufFormatTarget target;
        const Owned<DOMLSSerializer> serializer(document.getImplementation()->createLSSerializer());
        const Owned<DOMLSOutput> output(document.getImplementation()->createLSOutput());
        output->setEncoding(u"UTF-8");
        output->setByteStream(&target);

        // The document keeps no white space outside its root, so each node there gets a line of its own.
        const bool version11 = viewOf(document.getXmlVersion()) == u"1.1";
        std::string text = version11 ? "<?xml version=\"1.1\"" : "<?xml version=\"1.0\"";
        text += " encoding=\"UTF-8\"?>\n";
        for (const DOMNode* node = document.getFirstChild(); node; node = node->getNextSibling()) {
            target.reset();
            if (!serializer->write(node, output.get()))
                return std::nullopt;
            text.append(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
            text += '\n';
        }
        return text;
    });
}

std::string cleanText(const XMLCh* text)
{
    std::string utf8 = toUtf8(text);
    std::ranges::replace(utf8, '\n', ' ');
    std::ranges::replace(utf8, '\r', ' ');
    return trimBoth(utf8);
}

std::u16string fromUtf8(std::string_view text)
{
    const std::string valid = validXmlText(text);
    const TranscodeFromStr utf16(bytesOf(valid), valid.size(), "UTF-8");
    return {utf16.str(), utf16.length()};
}

} // namespace veyra::xml
