#pragma once

#include "core/util/UtcTime.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wreport {
class BufrBulletin;
class Subset;
} // namespace wreport

namespace veyra::bufr {

/// What section 1 says of a message. A number that does not fit its octets is coded missing.
struct Section1 {
    int category = 0;
    int subCategory = 0; ///< the international one
    int centre = 0;
    UtcTime time;
};

/// A message of edition 4 and master tables 25, with one uncompressed subset, on wreport. A descriptor is
/// its six digits FXXYYY read as a decimal number. Every operation may throw a `std::exception`.
class Message {
public:
    /// The tables are table_b_bufr and table_d_bufr in the directory BUFR_TABLES, when that is set; else
    /// those in `tableDir`, when it holds both; else wreport's own. A file is read once per process.
    explicit Message(const std::string& tableDir);
    ~Message();

    /// The descriptors of section 3. The elements that they expand to are then appended in order.
    void describe(const std::vector<int>& descriptors);

    /// Makes room for so many more elements.
    void reserve(std::size_t elements);
    /// In the unit of table B, rounded to nearest. A number that the element cannot hold is coded missing.
    void append(int descriptor, double value);
    /// Cut to the element's width. The empty text is coded missing.
    void append(int descriptor, std::string_view text);
    void appendMissing(int descriptor);

    [[nodiscard]] std::string encode(const Section1& section1);

private:
    std::unique_ptr<wreport::BufrBulletin> _bulletin;
    wreport::Subset* _subset;
};

} // namespace veyra::bufr
