#include "support/fuzz/FuzzBytes.h"

namespace veyra::test {

unsigned FuzzBytes::take(int count)
{
    unsigned value = 0;
    for (int i = 0; i < count && !_bytes.empty(); ++i) {
        value = value << 8 | _bytes.front();
        _bytes = _bytes.subspan(1);
    }
    return value;
}

int FuzzBytes::integer(int lo, int hi)
{
    const auto span = static_cast<unsigned>(hi - lo) + 1;
    return lo + static_cast<int>(take(span > 256 ? 2 : 1) % span);
}

double FuzzBytes::number(double lo, double hi)
{
    return lo + (hi - lo) * take(2) / 65535.0;
}

std::string FuzzBytes::text(std::string_view alphabet, int longest)
{
    std::string text(static_cast<std::size_t>(integer(0, longest)), ' ');
    for (char& c : text)
        c = alphabet[static_cast<std::size_t>(integer(0, static_cast<int>(alphabet.size()) - 1))];
    return text;
}

} // namespace veyra::test
