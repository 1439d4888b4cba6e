#include "core/util/OutOfMemory.h"

#include "core/util/Strings.h"
#include "core/util/UnfinishedFile.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <new>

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

namespace {

/// Below the bound of the blocks mapped apart, so that giving it up leaves it to the heap.
constexpr std::size_t asideSize = 256 * 1024;
void* aside = nullptr;
std::string_view lastWordsOnceMore;

void giveUpMemoryAside()
{
    if (aside) {
        std::free(aside);
        aside = nullptr;
        throw std::bad_alloc();
    }
    UnfinishedFile::removeAll();
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, lastWordsOnceMore.data(), lastWordsOnceMore.size());
    ::_exit(EXIT_FAILURE);
}

} // namespace

void keepMemoryAside(std::string_view lastWords)
{
    lastWordsOnceMore = lastWords;
    std::set_new_handler(giveUpMemoryAside);
}

void renewMemoryAside()
{
    if (!aside)
        aside = std::malloc(asideSize);
}

void requireMemory(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    if (!block)
        throw std::bad_alloc();
    std::free(block);
}

} // namespace veyra
