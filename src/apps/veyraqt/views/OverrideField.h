#pragma once

#include "core/util/Missing.h"

#include <QLineEdit>

namespace veyra {

/// A field for a number that replaces a value; empty for the missing value.
///
/// The value follows every key, because a tool button or a shortcut can recompute while the cursor is still
/// in the field. Text that is no number stands for the value from before the edit, and gives way to it
/// when the edit ends.
class OverrideField : public QLineEdit {
    Q_OBJECT

public:
    explicit OverrideField(QWidget* parent = nullptr);

    [[nodiscard]] double value() const { return _value; }
    /// Without a signal.
    void setValue(double value);

signals:
    void valueEdited();

private:
    void readText();
    void markRefused(bool refused);

    double _value = missingValue;
    double _beforeEdit = missingValue;
    bool _refused = false;
};

} // namespace veyra
