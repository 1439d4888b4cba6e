#pragma once

#include <QCoreApplication>

#include <string_view>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLayout;
class QMainWindow;
class QPushButton;
class QWidget;

namespace veyra {

class FileTableWidget;

/// The widgets and actions of the batch window, which owns them.
struct BatchForm {
    Q_DECLARE_TR_FUNCTIONS(BatchVeyra)

public:
    struct ProductBox {
        QCheckBox* box;
        std::string_view option;
        bool needsQc;
    };

    explicit BatchForm(QMainWindow& window);

    QAction* addFiles = nullptr;
    QAction* process = nullptr;
    QAction* configuration = nullptr;
    QAction* summary = nullptr;
    QAction* toggleSynoptic = nullptr;
    QAction* saveSynoptic = nullptr;
    QAction* saveAllSynoptic = nullptr;
    QAction* quit = nullptr;
    QAction* about = nullptr;

    std::vector<ProductBox> products;
    QPushButton* showPath = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* removeAll = nullptr;
    QLabel* fileNumberStatus = nullptr;
    QLabel* errorStatus = nullptr;

    QLabel* saveFolder = nullptr;
    QPushButton* changeFolder = nullptr;
    FileTableWidget* fileTable = nullptr;

private:
    void buildActions(QMainWindow& window);
    void buildMenus(QMainWindow& window) const;
    QWidget* buildProducts();
    QLayout* buildLeftColumn();
    /// The commands on the list and its counts, under the list, so that the products alone set the
    /// window's height.
    QLayout* buildListRow();
    QLayout* buildRightColumn();
};

} // namespace veyra
