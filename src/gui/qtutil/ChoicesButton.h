#pragma once

#include <QPushButton>

#include <string>
#include <vector>

namespace veyra {

/// A push button with a drop-down menu of checkable choices.
class ChoicesButton : public QPushButton {
    Q_OBJECT

public:
    struct Choice_t {
        std::string name;
        bool checked = false;
        void* data = nullptr; ///< the caller's tag, only handed back
    };

    explicit ChoicesButton(QWidget* parent = nullptr);
    explicit ChoicesButton(const std::string& text, QWidget* parent = nullptr);
    ChoicesButton(const std::string& text, const std::vector<Choice_t>& choices, QWidget* parent = nullptr);

    /// Appends the choices and emits `choicesChanged` once.
    void addChoices(const std::vector<Choice_t>& choices);

    /// These take an index below `size`.
    void setChecked(int index, bool checked);
    /// The choice is drawn as a separator, but keeps its index and its place in `status`.
    void setSeparator(int index);

    void setAllChecked(bool checked);

    /// Every choice with its present check state.
    [[nodiscard]] std::vector<Choice_t> status() const;
    [[nodiscard]] int size() const { return static_cast<int>(_choices.size()); }

signals:
    void choicesChanged();

private:
    std::vector<QAction*> _actions;
    std::vector<Choice_t> _choices;
};

} // namespace veyra
