#pragma once

#include "core/products/Product.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace veyra {

/// A product that the command line can ask for, bound to a file or to standard output.
class VeyraOutputFormat {
public:
    static constexpr const char* standardOutput = "stdout";

    /// `spec` is the long option and its letter, like "jov,l".
    explicit VeyraOutputFormat(std::string spec, std::string file = {})
        : fileName(std::move(file)), _spec(std::move(spec))
    {
    }

    [[nodiscard]] const std::string& spec() const { return _spec; }
    [[nodiscard]] std::string name() const { return _spec.substr(0, _spec.find(',')); }

    [[nodiscard]] bool enabled() const { return !fileName.empty(); }
    [[nodiscard]] bool is_stdout() const { return fileName == standardOutput; }
    [[nodiscard]] bool isFile() const { return enabled() && !is_stdout(); }

    /// Where the product of a derived sounding goes. Standard output stays standard output.
    [[nodiscard]] VeyraOutputFormat withSuffix(std::string_view suffix) const;

    /// The file is opened only now.
    SaveResult handle(std::string_view product) const;
    SaveResult handle(ProductFormat format, const ProductSource& source) const;
    /// What `write` puts into the stream, which it flushes.
    SaveResult handle(const std::function<SaveResult(std::ostream&)>& write) const;

    /// Empty while the product is not requested.
    std::string fileName;

private:
    std::string _spec;
};

} // namespace veyra
