#include "apps/veyraqt/views/OverrideField.h"

#include "core/util/Numbers.h"

#include <QLocale>

namespace veyra {

OverrideField::OverrideField(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::textEdited, this, &OverrideField::readText);
    connect(this, &QLineEdit::editingFinished, this, [this] { setValue(_value); });
}

void OverrideField::setValue(double value)
{
    _value = _beforeEdit = value;
    markRefused(false);
    // A number stays as the user wrote it.
    if (isMissing(value))
        clear();
    else if (parseNumber(text().toStdString()) != value)
        setText(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

void OverrideField::readText()
{
    const std::optional<double> number = parseNumber(text().toStdString());
    markRefused(!number && !text().trimmed().isEmpty());
    const double typed = _refused ? _beforeEdit : number.value_or(missingValue);
    if (typed != _value) {
        _value = typed;
        emit valueEdited();
    }
}

void OverrideField::markRefused(bool refused)
{
    if (refused != _refused)
        setStyleSheet(refused ? "color: red" : "");
    _refused = refused;
}

} // namespace veyra
