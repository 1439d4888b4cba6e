#pragma once

#include "core/control/EditorControl.h"
#include "core/products/bufr/BufrMessage.h"
#include "core/products/bufr/BufrSamples.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace veyra {

/// Turns one sounding into one BUFR message: construct a template type, `process` once, `save` once.
/// Each of the three throws a `std::exception` that says why there can be no message.
class VeyraToBUFR {
public:
    virtual ~VeyraToBUFR() = default;

    /// `levels` may be null.
    void process(const SndMetaData& metadata, EditorControl::Attributes attributes, const Levels* levels,
                 const Profile& profile);

    /// A TEMP message as input: its own levels, station and type, and no year or month, which it does not
    /// give.
    void processMessage(const SndMetaData& metadata, EditorControl::Attributes attributes,
                        const TempDecode& message);

    /// The bytes of the product: the heading line, when "BufrAddAbrHdr" asks for one, and the message.
    [[nodiscard]] std::string save();

protected:
    /// One element of the expanded template, or the block of levels. Without a handler it is coded missing.
    struct Action {
        int descriptor;
        void (VeyraToBUFR::*handler)(int descriptor) = nullptr;
    };

    /// See `bufr::Message` for where the tables are looked for.
    explicit VeyraToBUFR(const std::string& tableDir) : _message(tableDir) {}

    void create_template(const std::vector<int>& descriptors) { _message.describe(descriptors); }
    void addActions(std::initializer_list<Action> actions) { _actions.insert(_actions.end(), actions); }

    // The runs of elements that both templates have.
    void addProcessingActions();
    void addLaunchActions();
    void addLevelActions();

    // The elements that one template has alone.
    void bufr_001001_wmoblock(int descriptor);
    void bufr_001002_wmostation(int descriptor);
    void bufr_001011_stationid(int descriptor);
    void bufr_001023_obsnum(int descriptor);
    void bufr_001006_aircraftid(int descriptor);
    void bufr_022043_seatemp(int descriptor);

private:
    void bufr_001081_sernumber(int descriptor);
    void bufr_002017_algorithms(int descriptor);
    void bufr_025061_softwareid(int descriptor);
    void bufr_002191_geocalc(int descriptor);
    void bufr_002011_sondetype(int descriptor);
    void bufr_002013_solarcorr(int descriptor);
    void bufr_002014_tracktech(int descriptor);
    void bufr_002003_equiptype(int descriptor);
    void bufr_008021_timesig(int descriptor);
    void bufr_004001_year(int descriptor);
    void bufr_004002_month(int descriptor);
    void bufr_004003_day(int descriptor);
    void bufr_004004_hour(int descriptor);
    void bufr_004005_minute(int descriptor);
    void bufr_004006_second(int descriptor);
    void bufr_005001_lat(int descriptor);
    void bufr_006001_lon(int descriptor);
    void bufr_007007_relheight(int descriptor);
    void bufr_031002_nplevels(int descriptor);
    void bufr_303054_plevels(int descriptor);
    void bufr_031001_nshearlevels(int descriptor);

    /// Code tables 0 02 011, 0 02 013 and 0 02 014.
    struct SoundingSystem {
        double sondeType = missingValue;
        double radiationCorrection = missingValue;
        double trackingTechnique = missingValue;
    };
    /// What the metadata says, and what Veyra assumes where it says nothing.
    [[nodiscard]] SoundingSystem systemOfMetadata() const;

    void walk();
    void appendLevel(const bufr::Sample& sample);
    void findLaunchPosition(const Levels* levels);
    void takeWhatTheMessageStates(const TempDecode& message);
    void placeLaunch(const TempDecode& message);

    [[nodiscard]] std::optional<std::string> findAttribute(const std::string& name) const;
    /// The integer that the attribute begins with.
    [[nodiscard]] std::optional<int> findNumber(const std::string& name) const;
    /// IIiii, of a land station that has one.
    [[nodiscard]] std::optional<int> blockAndStation() const;
    [[nodiscard]] bufr::Section1 section1() const;
    [[nodiscard]] std::string makeBufrHeader() const;

    bufr::Message _message;
    std::vector<Action> _actions;
    SndMetaData _metadata;
    EditorControl::Attributes _attributes;
    std::vector<bufr::Sample> _samples;
    SoundingSystem _system;
    /// Code table 0 02 003. Where nothing says otherwise, a pressure instrument with wind measuring
    /// equipment.
    double _equipment = 0;
    double _seaTemperature = missingValue; ///< °C
    double _launchLat = missingValue;
    double _launchLon = missingValue;
    bool _fromMessage = false;
    /// Of a message that names the day of its launch.
    bool _dayOfMessage = true;
    /// Of a message that names the time of its launch.
    bool _launchOfMessage = true;
};

/// TEMP, TEMP SHIP and TEMP MOBIL: sequence 3 09 052, by WMO regulations B/C25.
class VeyraToBUFR_BC25 : public VeyraToBUFR {
public:
    explicit VeyraToBUFR_BC25(const std::string& tableDir);
};

/// TEMP DROP: sequence 3 09 053, by WMO regulations B/C26.
class VeyraToBUFR_BC26 : public VeyraToBUFR {
public:
    explicit VeyraToBUFR_BC26(const std::string& tableDir);
};

} // namespace veyra
