#include "gui/qtutil/AboutMsgBox.h"

#include "core/util/Numbers.h"
#include "core/util/RevisionInfo.h"
#include "core/util/Strings.h"
#include "db/SoundingDB.h"
#include "db/SpatiaLiteDB.h"
#include "gui/qtutil/InitVeyraFiles.h"

#include <QMessageBox>

namespace veyra {

namespace {

constexpr int pictureWidth = 100;
constexpr std::size_t labelWidth = 22;

std::string pathOf(const SQLiteDB* db)
{
    return db ? db->dbPath() : std::string();
}

std::string aboutHtml(const SoundingDB* soundingDb, const SpatiaLiteDB* geoDb)
{
    const std::pair<const char*, std::string> lines[] = {
        {"Revision:", RevisionInfo::revision()},
        {"Last Change Date:", RevisionInfo::date()},
        {"Qt Version:", qVersion()},
        {"Veyra Config Version:", formatFixed(InitVeyraFiles::configVersion(defaultConfigResource), 2)},
        {"Sounding Database:", pathOf(soundingDb)},
        {"Geo Database:", pathOf(geoDb)},
        {"SpatiaLiteDB:", SpatiaLiteDB::version()},
        {"Repository id:", RevisionInfo::hash()},
        {"Repository branch:", RevisionInfo::branch()},
    };
    std::string html = "<h2>Veyra " + escapeMarkup(RevisionInfo::tag()) + "</h2>";
    for (const auto& [label, value] : lines)
        html += "<p>" + padRight(label, labelWidth) + "<strong>" + escapeMarkup(value) + "</strong>";
    return html;
}

} // namespace

AboutMsgBox::AboutMsgBox(QWidget* parent, const std::string& picturePath, const SoundingDB* soundingDb,
                         const SpatiaLiteDB* geoDb)
{
    QMessageBox box(parent);
    if (const QPixmap picture(QString::fromStdString(picturePath)); !picture.isNull())
        box.setIconPixmap(picture.scaledToWidth(pictureWidth, Qt::SmoothTransformation));
    box.setTextFormat(Qt::RichText);
    box.setText(QString::fromStdString(aboutHtml(soundingDb, geoDb)));
    box.exec();
}

} // namespace veyra
