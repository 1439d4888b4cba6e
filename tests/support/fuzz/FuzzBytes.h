#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veyra::test {

/// Takes numbers from the front of a fuzzer's input. Once the bytes run out every number is the lowest of
/// its range, so that a short input still describes a whole sounding.
class FuzzBytes {
public:
    explicit FuzzBytes(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    /// From `lo` to `hi`, both included.
    [[nodiscard]] int integer(int lo, int hi);
    /// From `lo` to `hi` in 65536 steps.
    [[nodiscard]] double number(double lo, double hi);
    /// Up to `longest` characters of the alphabet.
    [[nodiscard]] std::string text(std::string_view alphabet, int longest);
    /// True in about one of `in` calls; false once the bytes have run out.
    [[nodiscard]] bool oneIn(int in) { return integer(0, in - 1) == in - 1; }
    [[nodiscard]] bool empty() const { return _bytes.empty(); }

private:
    [[nodiscard]] unsigned take(int count);

    std::span<const std::uint8_t> _bytes;
};

[[nodiscard]] inline std::string_view asText(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace veyra::test
