#pragma once

#include "core/readers/SoundingFile.h"

namespace netCDF {
class NcGroup;
}

namespace veyra {

/// Reads the netCDF sonde file of the Kortu system's VYK software: the sonde's records in the group
/// "Profile", the aircraft's in "ACData" and the metadata in global attributes.
class VykFile final : public SoundingFile {
public:
    VykFile(std::string name, ConfigSet& config);

    [[nodiscard]] bool isRD41() const override { return _sondeModel == "RD41"; }
    [[nodiscard]] bool isQTV58() const override { return _sondeModel == "QTV58"; }

private:
    struct Profile;

    void read(const netCDF::NcGroup& file);
    void readSondeData(const netCDF::NcGroup& file, const netCDF::NcGroup& group);
    void readAircraftData(const netCDF::NcGroup& group);
    void readMetadata(const netCDF::NcGroup& file);

    [[nodiscard]] std::optional<std::vector<double>> parseTimes(const netCDF::NcGroup& group,
                                                                std::size_t count);
    /// Carries the times forward where the clock went back while the records went on, and gives how many
    /// records come before those of another flight.
    [[nodiscard]] std::size_t keepOwnRecords(const netCDF::NcGroup& group, std::vector<double>& times);
    [[nodiscard]] std::vector<std::size_t> checkIncreasingTimes(const std::vector<double>& times,
                                                                const std::string& group);
    /// Names the records by their index along the time dimension, as the netCDF tools show them.
    [[nodiscard]] static RecordNaming profileNaming(const std::string& group);
    void warnLeftOut(const std::vector<double>& times, const std::vector<std::size_t>& kept,
                     const std::string& group);
    void readSeries(const Profile& profile, const std::string& name, Quantity quantity);
    [[nodiscard]] std::vector<double> readChecksum(const Profile& profile, const std::string& name);
    [[nodiscard]] static std::vector<double> readSondeId(const Profile& profile,
                                                         std::string_view serialNumber);
    void applyAttribute(const std::vector<double>& times, std::initializer_list<Quantity> quantities,
                        Value::AttributeType attribute);
    void readErrorFlags(const Profile& profile, std::string_view serialNumber);
    void startAtLaunch(std::string_view launchDetect);
};

} // namespace veyra
