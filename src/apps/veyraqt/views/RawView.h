#pragma once

#include "apps/veyraqt/views/DataView.h"
#include "core/model/Value.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace veyra {

class DataTable;

/// The Raw page: the samples as read, what quality control made of them, and the user's marks.
class RawView : public DataView {
    Q_OBJECT

public:
    RawView(DocumentController* doc, QPrinter* printer, QWidget* parent);

    void update() override;
    bool save() override;

private:
    void fillPrintout(QTextDocument& document) const override;
    [[nodiscard]] QString columnTitles() const override;

    void refill();
    void showState();
    [[nodiscard]] bool markableSelected() const;
    /// The time of the selected record, when there is just one and it follows the launch.
    [[nodiscard]] std::optional<double> selectedTime() const;

    void markSelection(Value::AttributeType marks, bool set);
    void setEndOfDrop(std::optional<double> time);

    DataTable* _table;
    std::vector<QPushButton*> _markButtons;
    QPushButton* _setEnd;
    QPushButton* _clearEnd;
    std::vector<std::vector<std::string_view>> _markedSeries;
    /// The raw version, the QC version and the humidity channel that the table shows.
    std::optional<std::array<int, 3>> _version;
};

} // namespace veyra
