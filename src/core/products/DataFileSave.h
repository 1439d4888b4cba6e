#pragma once

#include "core/products/Product.h"

#include <string>
#include <string_view>
#include <utility>

namespace veyra {

/// The base of the product writers. A writer does its whole job in its constructor; ask it for the `result`.
class DataFileSave {
public:
    virtual ~DataFileSave() = default;

    [[nodiscard]] const std::string& path() const { return _path; }
    /// The path up to its last separator, or all of it when there is none.
    [[nodiscard]] std::string dir() const { return _path.substr(0, _path.find_last_of("/\\")); }

    [[nodiscard]] SaveResult result() const { return _result; }

protected:
    explicit DataFileSave(std::string path) : _path(std::move(path)) {}

    /// Writes and flushes the finished product, and records a failure of the stream.
    void deliver(std::ostream& out, std::string_view product);
    /// Writes the text and empties it once it has grown to a block, so that no product is held whole in
    /// memory; `deliver` writes the rest.
    void deliverSome(std::ostream& out, std::string& text);
    void fail(std::string_view reason = {}) { _result = SaveResult::failure(_path, reason); }

private:
    std::string _path;
    SaveResult _result;
};

} // namespace veyra
