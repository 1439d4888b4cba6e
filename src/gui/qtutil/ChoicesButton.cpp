#include "gui/qtutil/ChoicesButton.h"

#include <QMenu>

namespace veyra {

ChoicesButton::ChoicesButton(QWidget* parent) : ChoicesButton(std::string(), parent) {}

ChoicesButton::ChoicesButton(const std::string& text, QWidget* parent)
    : QPushButton(QString::fromStdString(text), parent)
{
    setMenu(new QMenu(this));
}

ChoicesButton::ChoicesButton(const std::string& text, const std::vector<Choice_t>& choices, QWidget* parent)
    : ChoicesButton(text, parent)
{
    addChoices(choices);
}

void ChoicesButton::addChoices(const std::vector<Choice_t>& choices)
{
    for (const Choice_t& choice : choices) {
        QAction* action = menu()->addAction(QString::fromStdString(choice.name));
        action->setCheckable(true);
        action->setChecked(choice.checked);
        connect(action, &QAction::changed, this, &ChoicesButton::choicesChanged);
        _actions.push_back(action);
        _choices.push_back(choice);
    }
    emit choicesChanged();
}

void ChoicesButton::setChecked(int index, bool checked)
{
    _actions.at(index)->setChecked(checked);
}

void ChoicesButton::setSeparator(int index)
{
    _actions.at(index)->setSeparator(true);
}

void ChoicesButton::setAllChecked(bool checked)
{
    for (int i = 0; i < size(); ++i)
        setChecked(i, checked);
}

std::vector<ChoicesButton::Choice_t> ChoicesButton::status() const
{
    std::vector<Choice_t> choices = _choices;
    for (std::size_t i = 0; i < choices.size(); ++i)
        choices[i].checked = _actions[i]->isChecked();
    return choices;
}

} // namespace veyra
