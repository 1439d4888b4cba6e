#include "core/tempdecode/TempDecode.h"
#include "core/util/Numbers.h"
#include "core/util/TextInput.h"
#include "core/util/WholeLines.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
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

/// No more than a message can need: an input that goes on past it is cut at a line end, and a line past the
/// longest is refused.
/// Nothing, and the reason in `error`, when it cannot be read.
std::optional<std::string> readMessage(std::istream& input, const std::string& source, std::string& error)
{
    TextInput reading(input);
    const TextInput::Limits limits{.longestLine = TempDecode::longestLine, .size = TempDecode::longestInput};
    if (reading.readAll(limits) || reading.stop() == TextInput::Stop::Size) {
        std::string text = reading.takeText();
        if (!reading.atEnd()) {
            text.erase(text.find_last_of('\n') + 1);
            std::cerr << source << ' ' << TempDecode::cutRemark() << '\n';
        }
        return text;
    }
    error = reading.stop() == TextInput::Stop::LongLine
                ? source + ": line " + std::to_string(reading.stoppedLine()) + " goes on past " +
                      describeCharacters(limits.longestLine) + ", longer than any line of a message"
                : "cannot read: " + source;
    return std::nullopt;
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
    const std::string source = fromFile ? argv[1] : "standard input";
    std::ifstream file;
    if (fromFile)
        file.open(argv[1], std::ios::binary);
    std::string unread;
    const auto text = readMessage(fromFile ? file : std::cin, source, unread);
    if (!fromFile && std::ferror(stdin))
        return fail("cannot read: " + source);
    if (!text)
        return fail(unread);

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
