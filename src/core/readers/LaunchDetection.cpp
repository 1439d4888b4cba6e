#include "core/readers/LaunchDetection.h"

#include "core/model/PhysicalLimits.h"
#include "core/readers/SoundingFile.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace veyra {

namespace {

constexpr std::size_t runLength = 5;      // pressures in a steady run
constexpr double cabinStep = 2;           // hPa: the steps in the cabin are smaller
constexpr double settledStep = 10;        // hPa: the steps after release are smaller
constexpr double releaseDrop = 50;        // hPa below the cabin pressure
constexpr std::size_t launchInRun = 3;    // which pressure of the settled run is the launch
constexpr double launchTimeTolerance = 3; // s

bool isSteady(std::span<const double> run, double step)
{
    const auto jumps = [step](double a, double b) { return std::abs(a - b) >= step; };
    return std::ranges::adjacent_find(run, jumps) == run.end();
}

/// Where the first settled run begins that lies far below the latest cabin pressure before it.
std::optional<std::size_t> findRelease(std::span<const double> pressures)
{
    std::optional<double> cabinPressure;
    for (std::size_t k = runLength; k + runLength < pressures.size(); ++k) {
        if (isSteady(pressures.subspan(k - runLength, runLength), cabinStep))
            cabinPressure = pressures[k - 1];
        if (cabinPressure && pressures[k] < *cabinPressure - releaseDrop &&
            isSteady(pressures.subspan(k, runLength), settledStep))
            return k;
    }
    return std::nullopt;
}

struct LaunchNotice {
    std::string warning;
    std::vector<std::string> summary;
};

std::string launchLineItem(double time)
{
    return "LAU launch line time:  " + timeToString(time);
}

std::string diagnosedItem(double time)
{
    return "Diagnosed launch time: " + timeToString(time);
}

LaunchNotice launchLineUnconfirmed(double stated)
{
    return {{}, {"Launch time specified by the LAU line will be used.", launchLineItem(stated)}};
}

LaunchNotice noLaunchLine(double diagnosed)
{
    const std::string problem = "No launch (LAU) line was found in the file.";
    const std::string remedy = "A launch time diagnosed from pressure data will be used.";
    return {"- " + problem + " " + remedy + "\nDiagnosed launch time:\n   " + timeToString(diagnosed) + "\n",
            {problem, remedy, diagnosedItem(diagnosed)}};
}

LaunchNotice wrongLaunchSignal(double stated, double diagnosed)
{
    const bool late = stated > diagnosed;
    const std::string signal = late ? "late launch detect signal" : "early launch detect signal";
    const std::string gap = late ? "\n   " : " ";
    const std::string remedy = "The pressure diagnosed launch time will be used instead of "
                               "the launch time at the launch (LAU) line.";

    std::string warning = "- This file appears to have " + std::string(late ? "a " : "an ") + signal + ". ";
    warning += remedy + "\n";
    warning += "Diagnosed launch time:" + gap + timeToString(diagnosed) + "\n";
    warning += "LAU launch line time:" + gap + timeToString(stated) + "\n";
    return {warning,
            {"This file appears to have a <b><font color=\"red\">" + signal + "</font></b>.", remedy,
             diagnosedItem(diagnosed), launchLineItem(stated)}};
}

LaunchNotice noLaunchTime()
{
    const std::vector<std::string> parts = {"No launch (LAU) line was found in this file, and ",
                                            "a pressure diagnosed launch time cannot be determined. ",
                                            "This sounding cannot be processed."};
    return {"- " + parts[0] + parts[1] + parts[2] + "\n", parts};
}

} // namespace

std::optional<double> findPresLaunchTime(const Series& pressures)
{
    std::vector<double> values;
    std::vector<double> times;
    // A pressure that no sounding can have is left out of the sounding after the reader, and so of the
    // launch.
    for (int i = 0; i < pressures.length(); ++i) {
        if (!isMissing(pressures.data(i)) && possible::pressure.holds(pressures.data(i))) {
            values.push_back(pressures.data(i));
            times.push_back(pressures.time(i));
        }
    }

    const std::optional<std::size_t> release = findRelease(values);
    if (!release)
        return std::nullopt;

    const std::size_t launch = *release + launchInRun;
    const std::span<const double> fall = std::span(values).subspan(launch + 1);
    const double mean = std::accumulate(fall.begin(), fall.end(), 0.0) / static_cast<double>(fall.size());
    return mean > values[launch] ? std::optional(times[launch]) : std::nullopt;
}

std::string timeToString(double unixTime)
{
    const std::int64_t seconds = wholeUnixTime(unixTime);
    const double fraction = unixTime - static_cast<double>(seconds);
    const int hundredths = std::clamp(clampedInt(std::round(fraction * 100)), 0, 100);
    return formatUtc("%Y-%m-%d %H:%M:%S", seconds + hundredths / 100) +
           stringFormat(".%02d", hundredths % 100);
}

bool SoundingFile::setLaunchTime(bool launchLineFound)
{
    const auto report = [this](const LaunchNotice& notice) {
        warn(notice.warning);
        _summaryInfo.insert(_summaryInfo.end(), notice.summary.begin(), notice.summary.end());
    };

    const std::optional<double> diagnosed = findPresLaunchTime(sPres());
    if (!diagnosed && !launchLineFound) {
        report(noLaunchTime());
        notValid();
        return false;
    }

    _launchConfirmed = diagnosed.has_value();
    if (!diagnosed) {
        report(launchLineUnconfirmed(_launchTime));
    } else if (!launchLineFound || std::abs(_launchTime - *diagnosed) > launchTimeTolerance) {
        report(launchLineFound ? wrongLaunchSignal(_launchTime, *diagnosed) : noLaunchLine(*diagnosed));
        _launchTime = *diagnosed;
    }
    setLaunchInstant(_launchTime);
    return true;
}

} // namespace veyra
