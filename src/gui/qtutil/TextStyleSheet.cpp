#include "gui/qtutil/TextStyleSheet.h"

namespace veyra {

QString textStyleSheet(int sizePt, QString family)
{
    // Any of these would end the quoted name.
    for (const char special : {'"', '\'', '\\', '\n', '\r', '\f'})
        family.remove(QLatin1Char(special));
    return QString("* {font-size:%1pt; font-family:\"%2\";}").arg(QString::number(sizePt), family);
}

} // namespace veyra
