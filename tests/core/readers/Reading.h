#pragma once

#include "core/config/VeyraConfigSet.h"
#include "core/readers/SoundingFileFactory.h"

#include <gmock/gmock.h>

#include <sstream>
#include <stdexcept>

namespace veyra::test {

/// Reads texts through the factory, with the built-in configuration.
class Reading : public testing::Test {
protected:
    /// Throws when the text is of no known format.
    std::unique_ptr<SoundingFile> read(std::string_view text, const std::string& name = "in.txt")
    {
        std::istringstream input{std::string(text)};
        std::unique_ptr<SoundingFile> file = SoundingFileFactory::newSoundingFile(config, name, input);
        if (!file)
            throw std::runtime_error("Unrecognized file type");
        return file;
    }

    Registry registry;
    VeyraConfigSet config{registry};
};

/// The text with its first `from` replaced; throws when it has none.
[[nodiscard]] inline std::string edited(std::string_view text, std::string_view from, std::string_view to)
{
    return std::string(text).replace(text.find(from), from.size(), to);
}

/// Pressure, temperature, humidity, wind speed and direction, longitude, latitude, altitude, GPS altitude.
[[nodiscard]] inline std::vector<double> launchValues(const SoundingFile& file)
{
    return {file.launchPres(), file.launchTdry(), file.launchRH(),  file.launchWspd(),  file.launchWdir(),
            file.launchLon(),  file.launchLat(),  file.launchAlt(), file.launchGpsAlt()};
}

/// The same of one record, and then its vertical velocity.
[[nodiscard]] inline std::vector<double> recordValues(const SoundingFile& file, int index)
{
    using enum Quantity;
    std::vector<double> values;
    for (const Quantity quantity : {Pres, Tdry, Rh0, Wspd, Wdir, Lon, Lat, Alt, GpsAlt, Dz}) {
        const Series& series = file.series(quantity);
        values.push_back(index < series.length() ? series.data(index) : missingValue);
    }
    return values;
}

[[nodiscard]] inline UtcTime launchDate(const SoundingFile& file)
{
    return {file.year(), file.month(), file.day(), file.hour(), file.min(), file.sec()};
}

/// The times of the samples that carry the attribute.
[[nodiscard]] inline std::vector<double> flaggedTimes(const Series& series, Value::AttributeType attribute)
{
    std::vector<double> times;
    for (const Value& sample : series) {
        if (sample.testAttribute(attribute))
            times.push_back(sample.time());
    }
    return times;
}

/// Matches these numbers, as far as arithmetic on times since 1970 can give them.
[[nodiscard]] inline auto numbers(const std::vector<double>& expected)
{
    return testing::Pointwise(testing::DoubleNear(1e-6), expected);
}

} // namespace veyra::test
