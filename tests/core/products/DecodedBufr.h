#pragma once

#include "core/util/Missing.h"

#include <eccodes.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace veyra::test {

/// A BUFR product as ecCodes reads it, with its own tables. What it cannot read or find throws.
class DecodedBufr {
public:
    explicit DecodedBufr(const std::string& product) : heading(product.substr(0, product.find("BUFR")))
    {
        const std::string message = product.substr(heading.size());
        _handle.reset(codes_handle_new_from_message_copy(nullptr, message.data(), message.size()));
        check(_handle ? codes_set_long(_handle.get(), "unpack", 1) : CODES_INVALID_MESSAGE, "unpack");
        if (number("totalLength") != static_cast<double>(message.size()))
            throw std::runtime_error("bytes follow the message");
    }

    /// Every occurrence of the key, with our missing value for theirs.
    [[nodiscard]] std::vector<double> numbers(const char* key) const
    {
        std::size_t count = 0;
        check(codes_get_size(_handle.get(), key, &count), key);
        std::vector<double> values(count);
        check(codes_get_double_array(_handle.get(), key, values.data(), &count), key);
        std::ranges::replace(values, CODES_MISSING_DOUBLE, missingValue);
        return values;
    }

    [[nodiscard]] double number(const char* key) const { return numbers(key).at(0); }

    /// Empty when it is coded missing.
    [[nodiscard]] std::string text(const char* key) const
    {
        char value[64] = {};
        std::size_t size = sizeof value;
        check(codes_get_string(_handle.get(), key, value, &size), key);
        return value[0] == '\xff' ? "" : value;
    }

    const std::string heading;

private:
    static void check(int error, const std::string& key)
    {
        if (error != CODES_SUCCESS)
            throw std::runtime_error(key + ": " + codes_get_error_message(error));
    }

    std::unique_ptr<codes_handle, int (*)(codes_handle*)> _handle{nullptr, codes_handle_delete};
};

} // namespace veyra::test
