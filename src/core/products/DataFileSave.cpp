#include "core/products/DataFileSave.h"

#include <ostream>

namespace veyra {

void DataFileSave::deliver(std::ostream& out, std::string_view product)
{
    if (!(out << product << std::flush))
        fail();
}

void DataFileSave::deliverSome(std::ostream& out, std::string& text)
{
    constexpr std::size_t block = 65536;
    if (text.size() < block)
        return;
    if (!(out << text))
        fail();
    text.clear();
}

} // namespace veyra
