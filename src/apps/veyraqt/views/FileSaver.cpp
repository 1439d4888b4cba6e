#include "apps/veyraqt/views/FileSaver.h"

#include "gui/qtutil/UserSettings.h"

namespace veyra {

namespace {

QString extensionText(ProductFormat format)
{
    return QString::fromStdString(std::string(extensionOf(format)));
}

} // namespace

SaveResult FileSaver::saveFile(const QString& appName, const QString& fileName, const QString& filter,
                               const Profile& profile, const EditorControl& control, const Levels* levels)
{
    const std::optional<ProductFormat> format = formatOf(filter);
    if (!format)
        return SaveResult::failure(fileName.toStdString(), "unknown file type");

    ProductSource source{profile, control, levels, {}};
    if (format == ProductFormat::Bufr)
        source.bufrTableDir = UserSettings(appName).bufrDir().toStdString();
    return saveProduct(*format, withExtension(fileName, extensionText(*format)).toStdString(), source);
}

std::optional<ProductFormat> FileSaver::formatOf(const QString& filter)
{
    for (const ProductFormat format : productFormats)
        if (filter.contains(extensionText(format)))
            return format;
    return std::nullopt;
}

QString withExtension(const QString& fileName, const QString& extension)
{
    return fileName.endsWith(extension) ? fileName : fileName + extension;
}

} // namespace veyra
