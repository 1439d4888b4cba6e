#pragma once

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QPushButton;
class QWidget;

namespace veyra {

/// The widgets of the set manager, built on its dialog.
struct ConfigMgtForm {
    struct ActiveSetGroup {
        QGroupBox* group;
        QComboBox* select;
        QPushButton* edit;
        QPushButton* restore;
    };

    struct CommandGroup {
        QGroupBox* group;
        QComboBox* select;
        QPushButton* button;
    };

    explicit ConfigMgtForm(QDialog& dialog);

    ActiveSetGroup active1;
    QWidget* lineAboveActive2;
    ActiveSetGroup active2;
    CommandGroup deletion;
    CommandGroup cloning;
    QDialogButtonBox* buttons;
};

} // namespace veyra
