#include "apps/batchveyra/FileClaims.h"

#include <sys/stat.h>

namespace veyra {

void FileClaims::addInput(const std::string& input)
{
    if (const std::optional<FileId> id = idOf(input))
        _claims[*id] = isInput;
}

void FileClaims::addProduct(const std::string& product, const std::string& input)
{
    if (_writers.empty() || _writers.back() != input)
        _writers.push_back(input);
    if (const std::optional<FileId> id = idOf(product))
        _claims[*id] = _writers.size() - 1;
}

std::string FileClaims::objection(const std::string& product, const std::string& input) const
{
    const std::optional<FileId> id = idOf(product);
    const auto claim = id ? _claims.find(*id) : _claims.end();
    if (claim == _claims.end())
        return {};
    if (claim->second == isInput)
        return "it is an input file of this batch";
    const std::string& writer = _writers[claim->second];
    return writer == input ? std::string() : "it is a product of " + writer;
}

std::optional<FileClaims::FileId> FileClaims::idOf(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileId(status.st_dev, status.st_ino);
}

} // namespace veyra
