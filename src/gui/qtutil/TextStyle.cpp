#include "gui/qtutil/TextStyle.h"

#include "gui/qtutil/TextStyleSheet.h"

#include <QApplication>

namespace veyra {

TextStyle& TextStyle::ofApplication()
{
    auto* style = qApp->findChild<TextStyle*>({}, Qt::FindDirectChildrenOnly);
    return style ? *style : *new TextStyle(qApp);
}

void TextStyle::choose(int sizePt, const QString& family)
{
    if (const QString sheet = textStyleSheet(sizePt, family); sheet != qApp->styleSheet())
        qApp->setStyleSheet(sheet);
    emit chosen(sizePt, family);
}

} // namespace veyra
