#pragma once

#include <string>

class QWidget;

namespace veyra {

class SoundingDB;
class SpatiaLiteDB;

/// Constructing it runs the About box: the build, the libraries and the databases in use.
class AboutMsgBox {
public:
    /// Either database may be null.
    AboutMsgBox(QWidget* parent, const std::string& picturePath, const SoundingDB* soundingDb,
                const SpatiaLiteDB* geoDb);
};

} // namespace veyra
