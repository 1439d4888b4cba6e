#pragma once

#include "core/model/Series.h"
#include "core/model/SoundingType.h"
#include "core/readers/InputText.h"
#include "core/readers/Record.h"
#include "core/tempdecode/TempDecode.h"
#include "core/util/UtcTime.h"

#include <bitset>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veyra {

class ConfigSet;

/// What a row states of its time, where it states its time of day besides its time since launch.
struct RowClock {
    double elapsed;      ///< s since launch
    double secondsOfDay; ///< UTC
};

/// What tells the records of one flight from those of another, besides their times.
struct TrackPoint {
    double time = missingValue;        ///< s
    double pressure = missingValue;    ///< hPa
    double temperature = missingValue; ///< °C
    double height = missingValue;      ///< m: the GPS altitude, else the altitude
    double lat = missingValue;         ///< degrees north
    double lon = missingValue;         ///< degrees east

    [[nodiscard]] static TrackPoint of(const Record& record);
};

/// The base of every reader. A reader parses its input in its constructor and leaves here what it found;
/// afterwards it is either valid, or invalid with the reason in the error text.
class SoundingFile {
public:
    using LabelledValues = std::vector<std::pair<std::string, std::string>>;

    virtual ~SoundingFile() = default;
    SoundingFile(const SoundingFile&) = delete;
    SoundingFile& operator=(const SoundingFile&) = delete;

    /// Gives the derived descending file, if there is one, the altitude (m) at which the ascent ended.
    /// Returns the error text of a failure, after which there is no derived file; else the empty text.
    virtual std::string updateDescendingGeoAlt(double /*altitude*/) { return {}; }
    [[nodiscard]] virtual bool isRD41() const { return false; }
    [[nodiscard]] virtual bool isQTV58() const { return false; }

    [[nodiscard]] bool isValid() const { return _valid; }
    /// The format that the file was recognised as, such as "Thorv".
    [[nodiscard]] std::string_view formatName() const { return _formatName; }
    /// Warnings too: as a rule one line for each problem, beginning "- ".
    [[nodiscard]] const std::string& getErrorMsg() const { return _errorMsg; }
    /// Lines for the processing summary. They may hold HTML font markup.
    [[nodiscard]] const std::vector<std::string>& getSummaryInfo() const { return _summaryInfo; }

    [[nodiscard]] SoundingType soundingType() const { return _soundingType; }
    [[nodiscard]] bool ascending() const { return _ascending; }
    [[nodiscard]] bool descending() const { return !_ascending; }
    /// Without its directory.
    [[nodiscard]] std::string filename() const;
    /// The file name and what the reader says about the sounding.
    [[nodiscard]] std::string description() const;
    [[nodiscard]] const std::string& derivedSndFile() const { return _derivedSndFile; }

    /// Times are seconds since launch. Samples may hold the missing value.
    [[nodiscard]] const Series& series(Quantity which) const { return _series[static_cast<size_t>(which)]; }
    [[nodiscard]] const Series& sTime() const { return series(Quantity::Time); }
    [[nodiscard]] const Series& sPres() const { return series(Quantity::Pres); }
    [[nodiscard]] const Series& sTdry() const { return series(Quantity::Tdry); }
    [[nodiscard]] const Series& sRh0() const { return series(Quantity::Rh0); }
    [[nodiscard]] const Series& sRh1() const { return series(Quantity::Rh1); }
    [[nodiscard]] const Series& sRh2() const { return series(Quantity::Rh2); }
    [[nodiscard]] const Series& sWdir() const { return series(Quantity::Wdir); }
    [[nodiscard]] const Series& sWspd() const { return series(Quantity::Wspd); }
    [[nodiscard]] const Series& sDz() const { return series(Quantity::Dz); }
    [[nodiscard]] const Series& sLon() const { return series(Quantity::Lon); }
    [[nodiscard]] const Series& sLat() const { return series(Quantity::Lat); }
    [[nodiscard]] const Series& sAlt() const { return series(Quantity::Alt); }
    [[nodiscard]] const Series& sGpsalt() const { return series(Quantity::GpsAlt); }
    [[nodiscard]] const Series& sSats() const { return series(Quantity::Sats); }
    [[nodiscard]] const Series& sDp() const { return series(Quantity::Dp); }
    [[nodiscard]] const Series& sMr() const { return series(Quantity::Mr); }
    [[nodiscard]] const Series& sVt() const { return series(Quantity::Vt); }
    [[nodiscard]] const Series& sPtemp() const { return series(Quantity::Ptemp); }
    [[nodiscard]] const Series& sWe() const { return series(Quantity::We); }
    [[nodiscard]] int dataPoints() const { return sTime().length(); }
    [[nodiscard]] int numRhChan() const { return static_cast<int>(_rhChannels.size()); }

    /// The launch observation: the aircraft's data for a dropsonde, the surface observation otherwise.
    [[nodiscard]] double launchPres() const { return usableLaunchValue(Quantity::Pres); }
    [[nodiscard]] double launchTdry() const { return usableLaunchValue(Quantity::Tdry); }
    [[nodiscard]] double launchRH() const { return usableLaunchValue(Quantity::Rh0); }
    [[nodiscard]] double launchWspd() const { return usableLaunchValue(Quantity::Wspd); }
    [[nodiscard]] double launchWdir() const { return usableLaunchValue(Quantity::Wdir); }
    [[nodiscard]] double launchLat() const { return usableLaunchValue(Quantity::Lat); }
    [[nodiscard]] double launchLon() const { return usableLaunchValue(Quantity::Lon); }
    [[nodiscard]] double launchAlt() const { return usableLaunchValue(Quantity::Alt); }
    [[nodiscard]] double launchGpsAlt() const { return usableLaunchValue(Quantity::GpsAlt); }
    /// Missing where the file gives none, or one that no sounding can have: no finite number, or one beyond
    /// the physical limits of its quantity, such as a pressure of 0 hPa, which quality control names; or
    /// one farther from the records at the launch than a flight can go, which the reader names.
    [[nodiscard]] double usableLaunchValue(Quantity quantity) const;
    /// As the file gives it: "inf" and "nan" as they are.
    [[nodiscard]] double launchAsRead(Quantity quantity) const { return _launch[quantity]; }
    [[nodiscard]] const std::string& launchObsSource() const { return _launchObsSource; }
    [[nodiscard]] const std::string& launchObsTime() const { return _launchObsTime; }
    /// Seconds since 1970, or missing. A time of day is put on the day that brings it nearest the launch.
    [[nodiscard]] std::int64_t unixLaunchObsTime() const;

    /// Seconds since 1970, with their fraction. This and the date parts (UTC) may be missing.
    [[nodiscard]] double launchTime() const { return _launchTime; }
    [[nodiscard]] int year() const { return _launchDate.year; }
    [[nodiscard]] int month() const { return _launchDate.month; }
    [[nodiscard]] int day() const { return _launchDate.day; }
    [[nodiscard]] int hour() const { return _launchDate.hour; }
    [[nodiscard]] int min() const { return _launchDate.minute; }
    [[nodiscard]] int sec() const { return _launchDate.second; }

    [[nodiscard]] const std::string& WMOequipType() const { return _wmo.equipType; }
    [[nodiscard]] const std::string& WMOradCorrection() const { return _wmo.radCorrection; }
    [[nodiscard]] const std::string& WMOsondeType() const { return _wmo.sondeType; }
    [[nodiscard]] const std::string& WMOtrackingType() const { return _wmo.trackingType; }
    [[nodiscard]] const std::string& platformType() const { return _platformType; }
    [[nodiscard]] const std::string& platformId() const { return _platformId; }
    [[nodiscard]] const std::string& siteId() const { return _siteId; }
    [[nodiscard]] const std::string& sondeId() const { return _sondeId; }
    [[nodiscard]] const std::string& sondeModel() const { return _sondeModel; }
    [[nodiscard]] const std::string& thermoSensor() const { return _thermoSensor; }
    [[nodiscard]] const std::string& comments() const { return _comments; }
    [[nodiscard]] const std::string& sysOperator() const { return _sysOperator; }
    [[nodiscard]] const std::string& dataType() const { return _dataType; }
    [[nodiscard]] const std::string& dropName() const { return _dropName; }
    [[nodiscard]] const std::string& project() const { return _project; }
    [[nodiscard]] const std::string& flight() const { return _flight; }
    [[nodiscard]] const LabelledValues& mw41metadata() const { return _mw41metadata; }
    /// Empty unless the input was a TEMP message.
    [[nodiscard]] const TempDecode& tempDecode() const { return _tempDecode; }

    /// The offset (s) between the thermodynamic and the wind data of a record.
    [[nodiscard]] double ptuWindTimeDiff() const { return _ptuWindTimeDiff; }
    /// Wind samples per second; 0 unless the input was a dropsonde's own file.
    [[nodiscard]] int kortuWindRate() const { return _kortuWindRate; }
    [[nodiscard]] bool needsTDDryBiasCorr() const { return _needsTDDryBiasCorr; }
    [[nodiscard]] bool TDDryBiasCorrPresent() const { return _tdDryBiasCorrPresent; }
    [[nodiscard]] bool rhHeatingOn() const { return _rhHeatingOn; }

    /// The damaged records from launch to the end of the data. PG: both a PTU and a GPS error.
    [[nodiscard]] int getPtuErrNum() const { return countTimesAfterLaunch(_errorTimes.ptu); }
    [[nodiscard]] int getGpsErrNum() const { return countTimesAfterLaunch(_errorTimes.gps); }
    [[nodiscard]] int getPGErrNum() const { return countTimesAfterLaunch(_errorTimes.ptuAndGps); }
    [[nodiscard]] int getLlaErrNum() const { return countTimesAfterLaunch(_errorTimes.lla); }
    [[nodiscard]] int getWrongIdNum() const { return countTimesAfterLaunch(_errorTimes.wrongId); }
    /// Seconds since 1970, those before launch included.
    [[nodiscard]] const std::vector<double>& getPtuErrTimes() const { return _errorTimes.ptu; }
    [[nodiscard]] const std::vector<double>& getGpsErrTimes() const { return _errorTimes.gps; }
    [[nodiscard]] const std::vector<double>& getLlaErrTimes() const { return _errorTimes.lla; }
    /// Leaves the records later than `time` (seconds since launch) out of the error counts.
    void adjustErrStats(double time) { _errorCountEnd = time; }
    /// Frees the records once the sounding holds its own copy of them: every series but the times is empty
    /// afterwards.
    void releaseRecords();
    /// Warning lines that name the records at these times (sorted) as the reader names them and say `one` or
    /// `many` of them: "- Lines 3 to 7 hold ...". Records that have no name are counted: "- 2 records ...".
    [[nodiscard]] std::string namedRecords(const std::vector<double>& times, std::string_view one,
                                           std::string_view many) const;

protected:
    friend class SoundingFileFactory;

    struct WmoCodes {
        std::string equipType = "0";
        std::string radCorrection = "0";
        std::string sondeType = "90";
        std::string trackingType = "19";
    };

    struct ErrorTimes {
        std::vector<double> ptu;
        std::vector<double> gps;
        std::vector<double> ptuAndGps;
        std::vector<double> lla;
        std::vector<double> wrongId;
    };

    /// A date part that the input did not give.
    static constexpr int missingPart = static_cast<int>(missingValue);
    static constexpr std::string_view noDataError = "- No sounding data found in file.\n";
    static constexpr std::string_view invalidLaunchError = "- Launch date or time is invalid.\n";

    /// Valid when there are lines. `config` outlives the reader.
    SoundingFile(std::string fileName, Lines lines, ConfigSet& config);

    void valid() { _valid = true; }
    void notValid() { _valid = false; }
    /// Appends to the error text, after the warnings noted by line so far; the reader stays as valid as it
    /// is.
    void warn(std::string_view text)
    {
        warnNotedLines();
        _errorMsg += text;
    }
    /// Appends to the error text and makes the reader invalid.
    void fail(std::string_view text);

    /// A warning on some lines, in the words for one and for several, where "{}" stands for the line
    /// numbers: "- Line {} was skipped\n", "- Lines {} were skipped\n".
    struct LineWarning {
        std::string one;
        std::string many;
    };
    static inline const LineWarning damagedLine{
        "- Line {} is damaged (it holds control characters) and was skipped\n",
        "- Lines {} are damaged (they hold control characters) and were skipped\n"};
    /// Of a row with another number of fields than the `count` that `expected` says: "the Fields line names".
    [[nodiscard]] static LineWarning fieldCountWarning(std::size_t fields, std::string_view expected,
                                                       std::size_t count);

    /// Notes the warning on the line. At the next warning of another kind, and once the reader is done, each
    /// warning noted becomes one line of the error text that names all its lines, as "- Lines 3 to 7 and 12
    /// were skipped".
    void warnAtLine(const LineWarning& warning, int line);
    /// The same, and makes the reader invalid.
    void failAtLine(const LineWarning& warning, int line);

    /// Fails, naming the file and the field with its value, when the launch date or time `launch` does
    /// not exist, as the 31st of February or hour 25. Parts that hold `missingPart` are not tested.
    /// True when the date can stand.
    bool acceptLaunchDate(const UtcTime& launch);

    /// The number that begins a value of the header, as `firstWordNumber` reads it, with its warning.
    [[nodiscard]] double headerNumber(std::string_view value, std::string_view what, double fallback,
                                      std::string_view unit);

    /// For formats that have been through quality control. Unless the QC mode is pass-through already,
    /// warns with `notice` and holds that mode in the configuration until the factory releases it.
    void forcePassThrough(std::string_view notice);

    /// Which flights a format can hold.
    enum class Flights { AscentsAndDescents, AscentsOnly, DescentsOnly };

    /// Completes what a reader makes of its file that depends on the direction, once the check after the
    /// reader has settled it.
    virtual void followDirection() {}

    void registerRHchan(int channel) { _rhChannels.insert(channel); }
    /// The equipment, radiation and tracking codes of a GPS sounding system, with this sonde type.
    void setGpsSondeCodes(std::string sondeType);
    /// For the formats that hold no WMO instrument codes: warns that the message takes the defaults.
    void noteDefaultCodes(std::string_view format);
    /// Sets the launch time (seconds since 1970) and, from it, the date parts.
    void setLaunchInstant(double unixTime);

    /// Where a file goes on with another sounding, as its reader knows it in that format.
    struct NextSounding {
        int line; ///< its first, counted from 1 among all the lines of the file
        /// Seconds since 1970, where the file states it.
        double launchTime = missingValue;
    };
    /// A reader reads the first sounding of a file and nothing of the ones after it: one warning names
    /// where they begin, for all of them.
    void leaveOut(const NextSounding& next);
    /// The lines before the next sounding, when there is one, and then `leaveOut` it; else all of them.
    /// `lines` are those of the whole file.
    [[nodiscard]] Lines firstSounding(Lines lines, const std::optional<NextSounding>& next);

    [[nodiscard]] Series& rawSeries(Quantity which) { return _series[static_cast<size_t>(which)]; }
    void reserveRecords(std::size_t count, std::span<const Quantity> quantities);
    /// Appends the record's time to the time series, and its `quantities` to theirs at that time.
    void appendRecord(const Record& record, std::span<const Quantity> quantities);
    /// The records that a reader left out for their time, by the reason, each by its line or its index.
    struct LeftOut {
        std::vector<int> untimed;
        std::vector<int> beforeLaunch;
        std::vector<int> repeated;
        std::vector<int> outOfSequence;
    };
    /// Appends records whose times are seconds since launch, in order of time. Left out are those whose
    /// time is missing, not after that of the launch values (-1 s) or before `firstTime`, and all but the
    /// first of equal times; a warning names the lines of those that know their line, together with those
    /// that the reader left out already.
    void storeRecords(std::vector<Record> records, std::span<const Quantity> quantities,
                      double firstTime = launchValueTime, LeftOut leftOut = {});
    /// Where the records of another flight begin among those of a file, in the order of the file, when they
    /// follow the first flight's without a header of their own: the first flight's records come first, and
    /// its times run one way, up or, in a file written from the end of the flight, down; another's turn back
    /// among them, and run on from there, whether they repeat the first's times, fall between them or are a
    /// few rows only, with pressures, heights or places that do not go on from where the first had got to.
    /// Missing times are passed over. The first flight is never cut short: a swap of rows, a row written
    /// twice, a garbled time, a block of its rows moved down the file and a block sent again are no turn
    /// back; and where the clock of its records goes back while their values go on, their times are carried
    /// forward from there, in `records`, and named. Names the records of another flight by their `lines` (0
    /// and below where they have none), and gives the index of the first for the reader to leave them out.
    [[nodiscard]] std::optional<std::size_t> leaveOutOtherFlight(std::span<TrackPoint> records,
                                                                 std::span<const int> lines);
    /// Names the records whose times lie far ahead of those before and after them in the order of the file,
    /// as of a row or two whose clock was garbled while the records after go on from the one before, and
    /// gives their indices, in order, for the reader to leave them out.
    [[nodiscard]] std::vector<std::size_t> leaveOutTimesAhead(std::span<const double> times,
                                                              std::span<const int> lines);
    /// Carries the times of the records from `start` on forward by `back` seconds, and names the first.
    void carryClockForward(std::span<TrackPoint> records, std::span<const int> lines, std::size_t start,
                           double back);
    /// Whether the times, missing ones passed over, mostly fall, as those of a file written or sorted from
    /// the end of the flight back.
    [[nodiscard]] static bool runsBackInTime(std::span<const double> times);
    /// How a warning names left-out records: "Line 12", "Lines 3 to 7" for a text, or for a file of
    /// another kind, "Records 3 to 7" and where they are.
    struct RecordNaming {
        std::string_view one = "Line ";
        std::string_view many = "Lines ";
        std::string where;
    };
    /// One warning line for each reason.
    void warnLeftOut(const LeftOut& records, const RecordNaming& naming);
    /// The same, by lines.
    void warnLeftOut(const LeftOut& records);
    /// One warning line for the records, by their numbers, that were left out for the reason: `one` and
    /// `many` say it of one record and of several, as "its time repeats ...".
    void warnLeftOut(const std::vector<int>& numbers, const RecordNaming& naming, std::string_view one,
                     std::string_view many);
    /// The same, and one line more for the `unnamed` records that have no number.
    void warnLeftOut(const std::vector<int>& numbers, std::size_t unnamed, std::string_view one,
                     std::string_view many);

    // For the dropsonde readers, whose series are in seconds since 1970 until `toElapsedTime`.

    /// False, and the reader invalid, when the configuration set was made for another kind of sonde.
    bool minisondeCheck();
    /// Reconciles the launch time that the file states, if it does, with the one that the pressures show.
    /// False, and the reader invalid, when there is neither.
    bool setLaunchTime(bool launchLineFound);
    /// Removes the records before the launch. Where the pressures did not confirm the stated launch and they
    /// show a flight before it, as after a launch signal that came late, the records are named.
    void removeEarlyData();
    void toElapsedTime();

    std::string _fileName;
    std::string_view _formatName;
    /// Where the reader took the direction from, as "has no Ascending line", to follow the file's name in a
    /// warning where the pressures go the other way.
    std::string _statedDirection;
    Flights _flights = Flights::AscentsAndDescents;
    /// How warnings name the records: by their lines, unless the reader says otherwise.
    RecordNaming _recordNaming;
    std::string _description;
    SoundingType _soundingType = SoundingType::Unknown;
    bool _ascending = true;
    std::vector<std::string> _summaryInfo;
    std::string _derivedSndFile;

    Record _launch; ///< the launch observation; its humidity is `Quantity::Rh0`
    double _launchTime = missingValue;
    UtcTime _launchDate{missingPart, missingPart, missingPart, missingPart, missingPart, missingPart};
    std::string _launchObsSource = "unknown";
    std::string _launchObsTime = "unknown";
    std::optional<std::int64_t> _unixLaunchObsTime; ///< when the input gives more than a time of day

    WmoCodes _wmo;
    std::string _platformType;
    std::string _platformId;
    std::string _siteId;
    std::string _sondeId;
    std::string _sondeModel;
    std::string _thermoSensor;
    std::string _comments;
    std::string _sysOperator;
    std::string _dataType;
    std::string _dropName;
    std::string _project;
    std::string _flight;
    LabelledValues _mw41metadata;
    TempDecode _tempDecode;

    double _ptuWindTimeDiff = 0;
    int _kortuWindRate = 0;
    bool _needsTDDryBiasCorr = false;
    bool _tdDryBiasCorrPresent = false;
    bool _rhHeatingOn = false;
    ErrorTimes _errorTimes;

    /// For each sample of the time series, the number that names its record: its line, or where the reader
    /// says so, its index; negative when there is none.
    std::vector<int> _recordNumbers;
    /// Where rows state their time of day besides their time since launch: both, of the first rows.
    std::vector<RowClock> _rowClocks;

private:
    /// What every sounding must satisfy, whatever its format; the factory runs it on every valid reader.
    void checkSounding();
    /// Fails when the reader read more records than `mostRecords`.
    void refuseMoreRecordsThanAnInputHolds();
    /// Leaves out the records whose time lies more than half a day beyond those before them, and names them.
    void leaveOutRecordsAfterAGap();
    /// Leaves out, and names, the records of another flight that follow the first's, in the order of the
    /// file.
    void keepFirstFlight(std::vector<Record>& records);
    /// Leaves out the records whose times lie far ahead of those around them, by `leaveOutTimesAhead`.
    void leaveOutTimesAhead(std::vector<Record>& records);
    /// Leaves out, and names, the records of another flight that follow those of the first with later times:
    /// their pressures lie far back from those that the first had reached, where no drop goes and an ascent,
    /// falling after its burst, could not go in the time between.
    void leaveOutLaterFlight();
    /// Leaves out, and names, the records of another flight that follow those of the first with later times
    /// and like pressures, far from where the first had got to: no sonde drifts so fast.
    void leaveOutFartherFlight();
    /// Leaves out, and names, the records of an ascent's descent after its burst: an ascent's products hold
    /// its ascent.
    void leaveOutDescentAfterBurst();
    /// Leaves out the records whose pressure no sounding can have, and names them.
    void leaveOutImpossiblePressures();
    /// Takes every other value that no sounding can have as missing, and names its records.
    void takeImpossibleValuesAsMissing();
    /// Takes as missing, and names, the positions that lie out of reach of the flight's track, where a sonde
    /// that drifts with the wind cannot have been.
    void takeStrayPositionsAsMissing();
    /// Leaves out the records of another flight that follow the first's without a header of their own, and
    /// names where they begin.
    void leaveOutFollowingFlight();
    /// Takes as missing, and names, the launch values that the records at the launch belie; and where the
    /// rows' clocks belie the launch time, takes theirs.
    void checkLaunchAgainstRecords();
    /// Where the file gives no launch position that can stand, takes the first record's, and says so.
    void takeLaunchPositionFromRecords();
    /// Leaves out the records at these times (sorted), naming them for the reason that is given for one of
    /// them and for many.
    void leaveOut(const std::vector<double>& times, std::string_view one, std::string_view many);
    /// Removes the records at these times (sorted) from every series.
    void removeRecords(const std::vector<double>& times);
    /// Where the pressures plainly go the other way from the direction that the reader found, a format that
    /// holds both reads the file the other way and says so; a format that cannot holds no such file.
    void settleDirection();

    struct NotedLines {
        LineWarning warning;
        std::vector<int> lines;
    };

    [[nodiscard]] int countTimesAfterLaunch(const std::vector<double>& times) const;
    /// Whether the pressures before the time span more than the cabin's or noise could: the sonde was in
    /// flight.
    [[nodiscard]] bool pressuresMoveBefore(double time) const;
    /// Names the first `count` records, which come before a launch that the pressures did not confirm.
    void warnEarlyRecords(int count);
    /// "- Lines 3 to 7 " and what is said of them; nothing without numbers.
    [[nodiscard]] static std::string namedRecords(const std::vector<int>& numbers, const RecordNaming& naming,
                                                  std::string_view one, std::string_view many);
    /// Adds the warnings noted by `warnAtLine` to the error text.
    void warnNotedLines();
    /// Names the launch values where the file holds something other than a number.
    void warnUnreadableLaunch();

    ConfigSet& _config;
    bool _valid;
    std::string _errorMsg;
    std::vector<NotedLines> _notedLines;
    std::vector<Series> _series;
    std::bitset<quantityCount> _beliedLaunch; ///< the launch values that the records belie
    std::set<int> _rhChannels{0};
    double _errorCountEnd = std::numeric_limits<double>::infinity();
    /// Whether the pressures showed the launch that `setLaunchTime` settled on.
    bool _launchConfirmed = true;
};

} // namespace veyra
