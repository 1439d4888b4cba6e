#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veyra {

/// The files that a product must not replace: the inputs of a batch, and the products of its other inputs.
/// A file is recognised under any of its names, links included.
class FileClaims {
public:
    void addInput(const std::string& input);
    /// The product has just been written.
    void addProduct(const std::string& product, const std::string& input);

    /// Why that input may not write the product; empty when it may.
    [[nodiscard]] std::string objection(const std::string& product, const std::string& input) const;

private:
    /// Device and inode.
    using FileId = std::pair<std::uint64_t, std::uint64_t>;
    static constexpr std::size_t isInput = SIZE_MAX;

    [[nodiscard]] static std::optional<FileId> idOf(const std::string& path);

    std::vector<std::string> _writers;
    std::map<FileId, std::size_t> _claims; ///< an index into `_writers`, or `isInput`
};

} // namespace veyra
