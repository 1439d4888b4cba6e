#include "apps/veyraqc/VeyraOutputFormat.h"

#include <iostream>

namespace veyra {

VeyraOutputFormat VeyraOutputFormat::withSuffix(std::string_view suffix) const
{
    return VeyraOutputFormat(_spec, isFile() ? fileName + std::string(suffix) : fileName);
}

SaveResult VeyraOutputFormat::handle(std::string_view product) const
{
    if (!is_stdout())
        return saveBytes(fileName, product);
    return std::cout << product << std::flush ? SaveResult() : SaveResult::failure(fileName);
}

SaveResult VeyraOutputFormat::handle(ProductFormat format, const ProductSource& source) const
{
    return is_stdout() ? writeProduct(format, fileName, std::cout, source)
                       : saveProduct(format, fileName, source);
}

} // namespace veyra
