#include "core/products/bufr/BufrMessage.h"

#include "core/util/Missing.h"

#include <wreport/bulletin.h>
#include <wreport/dtable.h>
#include <wreport/tableinfo.h>
#include <wreport/vartable.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <utility>

namespace veyra::bufr {

namespace {

namespace fs = std::filesystem;

constexpr int masterTableVersion = 25;
constexpr const char* tableB = "table_b_bufr";
constexpr const char* tableD = "table_d_bufr";

bool holdsTables(const fs::path& dir)
{
    std::error_code ignored;
    return !dir.empty() && fs::is_regular_file(dir / tableB, ignored) &&
           fs::is_regular_file(dir / tableD, ignored);
}

void loadTables(wreport::Tables& tables, const std::string& tableDir)
{
    const char* const chosen = std::getenv("BUFR_TABLES");
    const bool isChosen = chosen && *chosen;
    if (!isChosen && !holdsTables(tableDir)) {
        tables.load_bufr(wreport::BufrTableID(0, 0, 0, masterTableVersion, 0));
        return;
    }
    // wreport remembers a table by its path.
    const fs::path dir = fs::absolute(isChosen ? chosen : tableDir);
    tables.btable = wreport::Vartable::load_bufr(dir / tableB);
    tables.dtable = wreport::DTable::load_bufr(dir / tableD);
}

wreport::Varcode varcode(int descriptor)
{
    return WR_VAR(descriptor / 100000, descriptor / 1000 % 100, descriptor % 1000);
}

template <typename Octets>
Octets fitted(int value)
{
    return std::in_range<Octets>(value) ? static_cast<Octets>(value) : std::numeric_limits<Octets>::max();
}

} // namespace

Message::Message(const std::string& tableDir) : _bulletin(wreport::BufrBulletin::create())
{
    loadTables(_bulletin->tables, tableDir);
    _subset = &_bulletin->obtain_subset(0);
}

Message::~Message() = default;

void Message::describe(const std::vector<int>& descriptors)
{
    for (const int descriptor : descriptors)
        _bulletin->datadesc.push_back(varcode(descriptor));
}

void Message::reserve(std::size_t elements)
{
    _subset->reserve(_subset->size() + elements);
}

void Message::append(int descriptor, double value)
{
    appendMissing(descriptor);
    if (isMissing(value))
        return;

    wreport::Var& element = _subset->back();
    const wreport::Varinfo info = element.info();
    const double factor = std::pow(10.0, std::abs(info->scale));
    const double scaled = std::round(info->scale < 0 ? value / factor : value * factor);
    if (scaled >= info->imin && scaled <= info->imax)
        element.seti(static_cast<int>(scaled));
}

void Message::append(int descriptor, std::string_view text)
{
    appendMissing(descriptor);
    if (wreport::Var& element = _subset->back(); !text.empty())
        element.sets(std::string(text.substr(0, element.info()->len)));
}

void Message::appendMissing(int descriptor)
{
    _subset->store_variable_undef(varcode(descriptor));
}

std::string Message::encode(const Section1& section1)
{
    wreport::BufrBulletin& bulletin = *_bulletin;
    bulletin.edition_number = 4;
    bulletin.master_table_number = 0;
    bulletin.master_table_version_number = masterTableVersion;
    bulletin.master_table_version_number_local = 0;
    bulletin.originating_centre = fitted<std::uint16_t>(section1.centre);
    bulletin.originating_subcentre = 0;
    bulletin.update_sequence_number = 0;
    bulletin.data_category = fitted<std::uint8_t>(section1.category);
    bulletin.data_subcategory = fitted<std::uint8_t>(section1.subCategory);
    bulletin.data_subcategory_local = 0;
    bulletin.rep_year = fitted<std::uint16_t>(section1.time.year);
    bulletin.rep_month = fitted<std::uint8_t>(section1.time.month);
    bulletin.rep_day = fitted<std::uint8_t>(section1.time.day);
    bulletin.rep_hour = fitted<std::uint8_t>(section1.time.hour);
    bulletin.rep_minute = fitted<std::uint8_t>(section1.time.minute);
    bulletin.rep_second = fitted<std::uint8_t>(section1.time.second);
    bulletin.compression = false;
    return bulletin.encode();
}

} // namespace veyra::bufr
