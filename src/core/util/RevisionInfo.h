#pragma once

#include <string>
#include <string_view>

namespace veyra {

/// The identity of this build. What the build could not supply is the empty text.
class RevisionInfo {
public:
    [[nodiscard]] static std::string revision();
    [[nodiscard]] static std::string date();
    [[nodiscard]] static std::string url();
    [[nodiscard]] static std::string hash();
    [[nodiscard]] static std::string tag();
    [[nodiscard]] static std::string commits();
    [[nodiscard]] static std::string branch();

    /// The five-character version code of BUFR and of the AEV remark.
    [[nodiscard]] static std::string aev();
    /// "V1.12.3" gives "11203"; anything but a plain release gives "/////".
    [[nodiscard]] static std::string derive_aev(std::string_view revision);
};

} // namespace veyra
