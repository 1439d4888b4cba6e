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
    return handle([&](std::ostream& out) { return writeProduct(format, fileName, out, source); });
}

SaveResult VeyraOutputFormat::handle(const std::function<SaveResult(std::ostream&)>& write) const
{
    return is_stdout() ? write(std::cout) : saveFrom(fileName, write);
}

} // namespace veyra
