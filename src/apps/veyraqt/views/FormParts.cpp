#include "apps/veyraqt/views/FormParts.h"

#include "gui/qtutil/Named.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyra {

QWidget* scrollingBody(QWidget& page)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(new QWidget);

    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins({});
    layout->addWidget(area);
    return area->widget();
}

QLabel* captionLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QColor colour = label->palette().color(QPalette::WindowText);
    colour.setAlphaF(0.6);
    label->setStyleSheet("color: " + colour.name(QColor::HexArgb));
    return label;
}

QLabel* valueLabel(const QString& objectName, const QString& text)
{
    auto* label = named<QLabel>(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setText(text);
    return label;
}

std::string optionOf(const QWidget& widget)
{
    return widget.objectName().toStdString();
}

void fitToCharacters(QWidget& field, int count)
{
    // In ems, so that the width follows the font that the user chooses.
    field.setStyleSheet(QString("max-width: %1em").arg(count * 0.6));
}

} // namespace veyra
