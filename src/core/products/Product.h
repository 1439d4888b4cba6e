#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace veyra {

class EditorControl;
class Levels;
struct Profile;

/// The formats in which a table of raw or QC data can be saved.
enum class ProductFormat { Dresk, Netcdf, Csv, JOV, FRD, Bufr };

inline constexpr ProductFormat productFormats[] = {ProductFormat::Dresk, ProductFormat::Netcdf,
                                                   ProductFormat::Csv,   ProductFormat::JOV,
                                                   ProductFormat::FRD,   ProductFormat::Bufr};

/// With its point: ".xjd".
[[nodiscard]] std::string_view extensionOf(ProductFormat format);

/// What a product is made from. The controller supplies the metadata and the output attributes.
struct ProductSource {
    const Profile& profile;
    const EditorControl& control;
    /// For BUFR only: the message levels to merge, if any, and where to look for the tables.
    const Levels* levels = nullptr;
    std::string bufrTableDir;
};

/// The outcome of writing a product; true when all of it was written.
struct [[nodiscard]] SaveResult {
    /// One line that names the file; empty on success.
    std::string error;

    explicit operator bool() const { return error.empty(); }

    /// "cannot write: ", the path and, when there is one, the reason.
    static SaveResult failure(std::string_view path, std::string_view reason = {});
};

/// Creates or replaces the file.
SaveResult saveProduct(ProductFormat format, const std::string& path, const ProductSource& source);

/// Creates or replaces the file with what `write` puts into the stream, which goes to the disk as it comes.
/// What was there stays when `write` fails, or throws.
SaveResult saveFrom(const std::string& path, const std::function<SaveResult(std::ostream&)>& write);

/// Writes and flushes; `name` is for the error text.
SaveResult writeProduct(ProductFormat format, const std::string& name, std::ostream& out,
                        const ProductSource& source);

/// Why a product of the QC table in that format would hold nothing of the sounding, which is then not
/// written; nothing when it would hold something. A drawing is judged as a table.
[[nodiscard]] std::optional<std::string> whyProductIsEmpty(const EditorControl& control, const Profile& table,
                                                           ProductFormat format);

/// The same for a product of the raw table.
[[nodiscard]] std::optional<std::string> whyRawProductIsEmpty(const EditorControl& control,
                                                              const Profile& table);

/// Why a processed sounding has no message.
[[nodiscard]] std::string whyNoMessage(const EditorControl& control);

/// Saves a product that is complete in memory, such as a message or a drawing.
SaveResult saveBytes(const std::string& path, std::string_view bytes);

} // namespace veyra
