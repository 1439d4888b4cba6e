#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veyra {

/// The code groups of a message that are still to be decoded. Whatever needs a group that is not there
/// throws a `TempDecodeError`.
class CodeGroupQueue {
public:
    explicit CodeGroupQueue(std::vector<std::string> groups) : _groups(std::move(groups)) {}

    [[nodiscard]] std::size_t size() const { return std::min(_end, _groups.size()) - _next; }
    [[nodiscard]] bool empty() const { return size() == 0; }

    /// The empty text beyond the last group.
    [[nodiscard]] std::string_view peek(std::size_t ahead = 0) const;
    /// Characters of the first group, counted from 0. They may begin at its end, but not beyond.
    [[nodiscard]] std::string_view field(std::size_t position, std::size_t count) const;

    void needTokens(std::size_t count) const;
    /// Makes a group that a line end has cut in two whole again.
    void needTokenOfLength(std::size_t length);
    void joinFirstTwo();

    void skipTokens(std::size_t count = 1);
    /// Removes the first group when it is `group`.
    bool accept(std::string_view group);
    std::string take();

    /// The groups from one position to another, as they were read.
    [[nodiscard]] std::span<const std::string> between(std::size_t begin, std::size_t end) const
    {
        return std::span(_groups).subspan(begin, end - begin);
    }

    /// The index of the first group after each "=", in order.
    void setPartEnds(std::vector<std::size_t> partEnds) { _partEnds = std::move(partEnds); }
    /// Right after a "=".
    [[nodiscard]] bool atPartEnd() const;
    /// Until `endOfPart`, the groups end at the next "=": nothing reads beyond the part it is in.
    void endAtPartEnd();
    void endOfPart() { _end = std::string::npos; }

    /// For trying another reading of the same groups. A join is not undone.
    [[nodiscard]] std::size_t position() const { return _next; }
    void rewind(std::size_t position) { _next = position; }

    /// The next few groups, each followed by a blank and shown as `quoted` does.
    [[nodiscard]] std::string whereAreWe() const;
    /// A group as an error message may show it: at most 40 characters, then "...", and control bytes as
    /// escapes such as \x1b (a message is ASCII, so every byte beyond it too): neither a huge word nor a
    /// terminal control reaches the reader whole.
    [[nodiscard]] static std::string quoted(std::string_view group);
    [[noreturn]] void throwErrorMsg(const std::string& text) const;
    [[noreturn]] void throwErrorNear(const std::string& text) const;

private:
    std::vector<std::string> _groups;
    std::size_t _next = 0;
    std::size_t _end = std::string::npos;
    std::vector<std::size_t> _partEnds;
};

} // namespace veyra
