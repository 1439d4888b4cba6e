#include "core/products/DataFileSave.h"

#include <ostream>

namespace veyra {

void DataFileSave::deliver(std::ostream& out, std::string_view product)
{
    if (!(out << product << std::flush))
        fail();
}

} // namespace veyra
