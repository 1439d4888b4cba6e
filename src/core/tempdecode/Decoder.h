#pragma once

#include "core/tempdecode/CodeGroupQueue.h"
#include "core/tempdecode/TempDecode.h"

#include <optional>
#include <span>

namespace veyra {

/// A standard isobaric surface of section 2.
struct MandatoryInfo;

/// Fills a `TempDecode` from its code groups. Each step takes the groups it knows from the front.
class TempDecode::Decoder {
public:
    explicit Decoder(TempDecode& message) : _message(message), _groups(message._tokens) {}

    void decode();

    // Parts.cpp
    /// A bulletin as a switching system passes it on begins with "ZCZC" or (after SOH) a channel number.
    void skipStartingLine();
    void decodeAbrHdr();
    /// Of the group so many places after the first.
    [[nodiscard]] bool atPartIdentifier(std::size_t ahead = 0) const;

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

    // Reports.cpp
    /// Of the part whose identifier is so many groups ahead; nothing when its section 1 is too damaged to
    /// tell, which decoding the part then reports.
    [[nodiscard]] std::optional<ReportIdentity> identityOfPart(std::size_t ahead = 0) const;
    /// Whether the part that begins here belongs to the report of the parts before it (or is the first).
    /// What it knows that they did not becomes the report's.
    [[nodiscard]] bool joinsTheReport();
    void leaveOutTheOtherReports();
    [[nodiscard]] std::string describe(const ReportIdentity& report) const;

    // Parts.cpp
    void decodePart();
    void decodeMMMM();
    void decodeSection1();
    void decodeYYGGId_YYGGa4();
    void decodeBSN();
    void decodePosition();
    void decodeSection7();
    void decodeSoundingSystem();
    void decodeSection8();
    void decodeSections9And10();
    void noteSkipped(const std::vector<std::string>& groups);
    void skipRepeatedPartA();
    [[nodiscard]] bool atRegionalOrNationalSection() const;
    [[nodiscard]] bool atEndOfPart() const;
    /// Of the letters "TT", "UU", "XX" or "II".
    [[nodiscard]] static std::optional<WMO_MESSAGE_TYPE> typeOfIdentifier(std::string_view letters);

    // StandardLevels.cpp
    void decodeSections2To4();
    void decodeSection2(double windLimit);
    std::vector<Level> decodeLevelsOfPartA();
    std::vector<Level> decodeLevelsOfPartC(double windLimit);
    Level decodeSurface();
    std::vector<Level> decodeStandardLevels(std::span<const MandatoryInfo> table, double windLimit);
    void needMandatory(std::string_view code) const;
    [[nodiscard]] bool atEndOfSection2() const;
    [[nodiscard]] bool atSection3() const;
    [[nodiscard]] bool atWindGroup() const;

    // SignificantLevels.cpp
    void decodeSection3();
    void decodeSection4();
    void decodeMaxWind();
    void decodeSection5();
    void decodeSection6();
    [[nodiscard]] bool atEndOfSignificantLevels() const;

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
    void addRemark(Level level);

    // CodeFigures.cpp
    /// Of the first group. Nothing when they hold a "/"; 0 when they do not begin with a number.
    [[nodiscard]] std::optional<int> figures(std::size_t position, std::size_t count) const;
    [[nodiscard]] double metresPerSecond(int speed) const;
    void decodePPP(Level& level);
    void decodeTTTDD(Level& level);
    void decodeDDFFF(Level& level);

    void addLevel(Level level) { _message._levels.push_back(std::move(level)); }
    void remark(std::string text) { _message._skipped.push_back(std::move(text)); }

    TempDecode& _message;
    CodeGroupQueue _groups;
    Part _part = Part::A;
    bool _partADecoded = false;
    /// What is known of the report so far; nothing before its first part.
    std::optional<ReportIdentity> _report;
    /// Their identifiers' letters, in the order of the message.
    std::vector<std::string> _partsRead;
    /// Those after the first of the report, which one remark names.
    struct RepeatedPartsA {
        int parts = 0;
        std::size_t groups = 0;
        std::size_t remark = 0;
        std::string firstGroups;
    } _repeatedPartsA;
    /// hPa: the standard levels of this part have a wind group up to here.
    double _windLimit = 0;
    std::set<Type> _remarksFiled;
};

} // namespace veyra
