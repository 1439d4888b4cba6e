#pragma once

#include "core/tempdecode/CodeGroupQueue.h"
#include "core/tempdecode/TempDecode.h"
#include "core/util/Strings.h"

#include <map>
#include <optional>
#include <span>

namespace veyra {

/// A standard isobaric surface of section 2.
struct MandatoryInfo;

/// A code figure: a digit, or "/" where the figure is missing.
[[nodiscard]] constexpr bool isFigure(char c)
{
    return isDigit(c) || c == '/';
}

/// Of a code group of the sections of a part, but for the remarks, whose groups have lengths of their own.
constexpr std::size_t figuresOfAGroup = 5;

/// Fills a `TempDecode` from its code groups. Each step takes the groups it knows from the front.
class TempDecode::Decoder {
public:
    /// `partEnds` are where "=" ended a part, as `CodeGroupQueue::setPartEnds` takes them.
    Decoder(TempDecode& message, std::vector<std::size_t> partEnds)
        : _message(message), _groups(message._tokens)
    {
        _groups.setPartEnds(std::move(partEnds));
    }

    void decode();

    // Parts.cpp
    /// A bulletin as a switching system passes it on begins with "ZCZC" or (after SOH) a channel number.
    void skipStartingLine();
    void decodeAbrHdr();
    /// At a heading of letters and figures in their places, not any three groups.
    [[nodiscard]] bool atStrictHeading() const { return atHeading(0); }
    /// Of the group so many places after the first.
    [[nodiscard]] bool atPartIdentifier(std::size_t ahead = 0) const;
    [[nodiscard]] static bool isPartIdentifier(std::string_view group);
    [[nodiscard]] bool atDamagedPartIdentifier() const;
    /// After the heading.
    [[nodiscard]] bool atBulletinWithoutPart() const { return _groups.empty() || _groups.peek() == "NIL"; }
    void refuseBulletinWithoutPart() const;

    // DomesticForm.cpp
    /// At an AFOS product identifier or a station's number before the part identifier.
    [[nodiscard]] bool atDomesticForm() const;
    /// Names the form when the groups at the front are of it.
    void refuseDomesticForm() const;

private:
    using Type = LEVEL_TYPE;
    using Field = LEVEL_FIELD;
    enum class Part { A, B, C, D };

    /// What the parts of one report have in common: the station (for a drop, which has none, the point of
    /// release), the day and the hour. Each is missing where the part codes it with "/".
    struct ReportIdentity {
        WMO_MESSAGE_TYPE type = WMO_MESSAGE_TYPE::Unknown;
        std::optional<std::string> station;
        std::optional<int> day, hour;

        /// Nothing that both know differs.
        [[nodiscard]] bool agreesWith(const ReportIdentity& other) const;
        void learnFrom(const ReportIdentity& other);
    };

    /// One part as it was read, with the levels that it gives.
    struct PartRead {
        std::string letters; ///< "AA" to "DD"
        /// Of the bulletins of the message, counted from 0, the one that the part came in.
        std::size_t bulletin = 0;
        bool observed = false;
        /// Of the bulletin that the part came in, as `Heading::correction`.
        int correction = 0;
        std::string heading;
        /// Of the groups of the message.
        std::size_t firstGroup = 0, endGroup = 0;
        std::vector<Level> levels;
        /// Of `levels`: those numbered 00 in part B, the ground.
        std::vector<std::size_t> groundLevels;
    };

    /// A heading: T1T2A1A2ii CCCC YYGGgg, and BBB where the bulletin corrects or adds to an earlier one.
    struct Heading {
        std::string text;
        /// 0 where it corrects nothing; else the later the correction, the higher: 1 for COR or CCA, 2 for
        /// CCB.
        int correction = 0;
    };

    // DomesticForm.cpp
    /// A land station's number, and its part identifier after it.
    [[nodiscard]] bool atStationBeforePart(std::size_t ahead) const;

    // Reports.cpp
    /// Of the part whose identifier is so many groups ahead; nothing when its section 1 is too damaged to
    /// tell, which decoding the part then reports.
    [[nodiscard]] std::optional<ReportIdentity> identityOfPart(std::size_t ahead = 0) const;
    /// Whether the part that begins here belongs to the report of the parts before it (or is the first).
    /// What it knows that they did not becomes the report's. Once another report has begun, only a part of
    /// a bulletin that corrects the first report does.
    [[nodiscard]] bool joinsTheReport();
    /// Notes the part as one of the reports after the first, and passes over it.
    void leaveOutPart();
    /// A station's number and NIL that follow a part, as some feeds send the stations without observation.
    [[nodiscard]] bool atNilWithoutIdentifier() const;
    void leaveOutNilWithoutIdentifier();
    void noteLeftOut(const std::optional<ReportIdentity>& part, std::string letters);
    void nameTheOtherReports();
    [[nodiscard]] std::string describe(const ReportIdentity& report) const;

    // Parts.cpp
    [[nodiscard]] Heading takeHeading();
    /// The heading of a later bulletin of the message, after its starting line.
    [[nodiscard]] bool atBulletinStart() const;
    [[nodiscard]] bool atHeading(std::size_t ahead) const;
    void decodeLaterHeading();
    /// Of the groups after a later heading that begin no part, as far as the next part or bulletin.
    void passOverBulletinWithoutPart();
    void decodeOrPassOverPart();
    void decodePart();
    [[nodiscard]] bool atNilInSection1() const;
    [[nodiscard]] static std::size_t groupsOfSection1(WMO_MESSAGE_TYPE type);
    void decodeObservation();
    void noteWords();
    /// By the part at the front, which corrects the one read at this index.
    void replacePart(std::size_t earlier);
    void passOverRepeatedPart();
    /// By the part at the front, which has the observation that the part read at this index had not.
    void replaceNilPart(std::size_t earlier);
    /// By the part at the front, a correction earlier than that of the part read at this index.
    void passOverEarlierCorrection(const PartRead& read);
    void fileLevels();
    /// Without a part A, the levels of part B numbered 00 are the surface.
    void makeGroundTheSurface();
    void decodeMMMM();
    void decodeSection1();
    void decodeCallSign();
    void decodeYYGGId_YYGGa4();
    void decodeBSN();
    void decodePosition();
    void decodeSection7();
    void decodeSoundingSystem();
    void refuseTimeThatCannotBe(std::optional<int> time) const;
    void decodeSeaTemperature();
    void decodeSection8();
    void decodeSections9And10();
    void noteSkipped(const std::vector<std::string>& groups);
    [[nodiscard]] bool atRegionalOrNationalSection() const;
    [[nodiscard]] static bool isRegionalOrNationalSection(std::string_view group);
    /// At the next part identifier, the heading of the next bulletin, another station's NIL without its
    /// part identifier, or the end of the message.
    [[nodiscard]] bool atEndOfPart() const;
    /// At a group of letters, such as a station's words in place of its observation.
    [[nodiscard]] bool atWords() const;
    [[nodiscard]] std::string partName() const;
    /// Of the letters "TT", "UU", "XX" or "II".
    [[nodiscard]] static std::optional<WMO_MESSAGE_TYPE> typeOfIdentifier(std::string_view letters);

    // StandardLevels.cpp
    void decodeSections2To4();
    /// Names each standard level with a temperature whose pressure is above the surface's.
    void noteLevelsBelowTheSurface(const std::vector<Level>& levels, const Level& surface);
    /// Names each standard level of the part whose height does not rise from the level before it.
    void noteFallingHeights();
    void decodeSection2(double windLimit);
    std::vector<Level> decodeLevelsOfPartA();
    std::vector<Level> decodeLevelsOfPartC(double windLimit);
    Level decodeSurface();
    std::vector<Level> decodeStandardLevels(std::span<const MandatoryInfo> table, double windLimit);
    /// Of a standard level that lacks a group.
    void leaveOutTemperature(Level& level);
    void needMandatory(std::string_view code, const std::string& level) const;
    [[nodiscard]] bool atEndOfSection2() const;
    [[nodiscard]] bool atSection3() const;
    [[nodiscard]] bool atWindGroup() const;

    // SignificantLevels.cpp
    void decodeSection3();
    void decodeSection4();
    void decodeMaxWind();
    /// A damaged 77999 or 66999 before what follows section 4.
    [[nodiscard]] bool atDamagedEndOfMaxWinds() const;
    void decodeSection5();
    void decodeSection6();
    [[nodiscard]] bool atEndOfSignificantLevels() const;

    // LevelPairs.cpp
    /// Where the pairs of a section of significant levels are, as far as they keep in step.
    struct PairScan {
        std::size_t start = 0, end = 0;
        /// Of the levels to read.
        std::vector<std::size_t> pairs;
        /// Of the levels whose number is damaged.
        std::vector<std::size_t> leftOut;
        /// A last group without its partner, and the level before it where that may be out of step.
        std::optional<std::size_t> lone, shifted;
        /// Why the pairs cannot be read in order.
        std::optional<std::string> fault;
    };
    [[nodiscard]] std::optional<int> levelNumberAt(std::size_t ahead) const;
    /// At the end of the section, or, `ahead` 1, where it ends after one more group.
    [[nodiscard]] bool atEndOfPairs(bool winds, std::size_t ahead) const;
    [[nodiscard]] PairScan scanPairs(bool winds);
    void leaveOutBeforeLone(PairScan& scan, std::optional<int> last) const;
    void decodePairs(const PairScan& scan, bool winds);
    void decodeSignificantSection(bool winds);
    [[nodiscard]] bool findSection6(std::size_t from);
    void findSectionAfterPairs(std::size_t from, bool winds);

    // Remarks.cpp
    void decode61616();
    void decode62626();
    void decodeRELSPGSPL(Type type);
    void decodeRelSpgSplLatLon(Level& level);
    void decodeWL150();
    void decodeDLMWND();
    void decodeMBLWND();
    void decodeLSTWND();
    void decodeAEV();
    void decodeLAST();
    void decodeRemarkWind(Level& level);
    void decodeRemarkHeight(Level& level);
    void skipKeywordAndWND();
    void joinCutKeyword();

    // PossibleValues.cpp
    /// Of the levels of the part, each value that no sounding can have, named.
    void takeImpossibleValuesAsMissing(PartRead& part);
    /// °C, of the group at the front; nothing, named, where no water can be so warm or cold.
    [[nodiscard]] std::optional<double> possibleSeaTemperature(double value);

    // CodeFigures.cpp
    /// Of the first group, which must be one of figures and "/" alone, long enough to hold them and no
    /// longer than `length`: every section of the code form but the remarks has groups of five figures.
    /// Nothing when they hold a "/".
    [[nodiscard]] std::optional<int> figures(std::size_t position, std::size_t count,
                                             std::size_t length = figuresOfAGroup) const;
    /// The first group is one of figures and "/" alone, and no longer than `length`.
    void needFigures(std::size_t length = figuresOfAGroup) const;
    /// Of groups that are not read, but no less of figures.
    void skipFigures(std::size_t count = 1);
    /// Where a message names a group it cannot read: "group 5 of part A".
    [[nodiscard]] std::string placeOfGroup() const;
    [[nodiscard]] std::string placeOfGroupAt(std::size_t position) const;
    [[nodiscard]] double metresPerSecond(int speed) const;
    void decodePPP(Level& level);
    /// Of the figures PPP of a level, which for the surface and significant levels `reachesGround`.
    [[nodiscard]] double hectopascals(int ppp, bool reachesGround) const;
    void decodeTTTDD(Level& level);
    void decodeDDFFF(Level& level);

    void addLevel(Level level) { _partsRead.back().levels.push_back(std::move(level)); }
    void remark(std::string text) { _message._skipped.push_back(std::move(text)); }

    TempDecode& _message;
    CodeGroupQueue _groups;
    Part _part = Part::A;
    /// What is known of the report so far; nothing before its first part.
    std::optional<ReportIdentity> _report;
    /// The reports after it, and the remark that names them once the first has ended.
    struct LeftOut {
        ReportIdentity identity;
        std::vector<std::string> parts;
    };
    std::vector<LeftOut> _leftOut;
    std::optional<std::size_t> _otherReportsRemark;
    /// In the order of the message, each letter once.
    std::vector<PartRead> _partsRead;
    /// The bulletin that the groups at the front belong to, counted from 0.
    std::size_t _bulletin = 0;
    /// The heading of that bulletin marks it as a correction.
    Heading _heading;
    /// The parts of a letter after the first of the report, which one remark names.
    struct RepeatedParts {
        int parts = 0;
        std::size_t groups = 0;
        std::size_t remark = 0;
        std::string firstGroups;
    };
    std::map<std::string, RepeatedParts> _repeatedParts;
    /// hPa: the standard levels of this part have a wind group up to here.
    double _windLimit = 0;
};

} // namespace veyra
