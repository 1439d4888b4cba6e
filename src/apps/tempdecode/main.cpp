#include "core/tempdecode/TempDecode.h"
#include "core/util/Files.h"
#include "core/util/Numbers.h"
#include "core/util/WholeLines.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string_view>

namespace veyra {
namespace {

void usage(const std::string& program)
{
    std::cout << "Usage:\n"
              << "   " << program << " file\n"
              << "   " << program << " < file\n"
              << "    cat file | " << program << '\n';
}

std::optional<std::string> readStandardInput()
{
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    if (std::ferror(stdin))
        return std::nullopt;
    return text;
}

void csv(const TempDecode& message)
{
    using enum TempDecode::LEVEL_FIELD;
    std::cout << "type,pres,tdry,dp,wspd,wdir,height,time,lat,lon,pres2\n";
    for (const TempDecode::Level& level : message.allLevels()) {
        std::cout << level.name();
        for (const auto column : {Pres, Tdry, Dp, Wspd, Wdir, Height, Time, Lat, Lon, Pres2}) {
            const auto value = level.field(column);
            std::cout << ',' << (value ? stringFormat("%g", *value) : "");
        }
        std::cout << '\n';
    }
}

int fail(const std::string& reason)
{
    std::cerr << reason << '\n';
    return EXIT_FAILURE;
}

} // namespace
} // namespace veyra

int main(int argc, char* argv[])
{
    using namespace veyra;

    writeWholeLines();

    if (argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help")) {
        usage(argv[0]);
        return EXIT_SUCCESS;
    }
    if (argc > 2) {
        usage(argv[0]);
        return EXIT_FAILURE;
    }

    const bool fromFile = argc == 2;
    const auto text = fromFile ? readFile(argv[1]) : readStandardInput();
    if (!text)
        return fail("cannot read: " + std::string(fromFile ? argv[1] : "standard input"));

    try {
        const TempDecode message(*text);
        for (const std::string& note : message.skipped())
            std::cerr << note << '\n';
        if (message.isNil())
            std::cerr << "NIL report: the station reports no observation.\n";
        csv(message);
    } catch (const TempDecodeError& error) {
        return fail(error.what());
    }
    return std::cout.flush() ? EXIT_SUCCESS : fail("cannot write: standard output");
}
