#include "core/util/OutOfMemory.h"

#include "core/util/Strings.h"

#include <cctype>

namespace veyra {

std::string unwrittenProducts(std::vector<std::string> names)
{
    if (names.empty())
        return {};
    const std::string last = names.back();
    names.pop_back();
    const std::string list = names.empty() ? last : joined(names, ", ") + " and " + last;
    return "; the " + list + (names.empty() ? " product is" : " products are") + " not written";
}

std::string outOfMemorySentence(const std::vector<std::string>& unwritten)
{
    std::string sentence = std::string(outOfMemory) + unwrittenProducts(unwritten);
    sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
    return sentence;
}

} // namespace veyra
