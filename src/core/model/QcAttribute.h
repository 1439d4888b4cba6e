#pragma once

#include "core/model/Series.h"

#include <vector>

namespace veyra {

/// Sets one attribute on samples of several series, chosen by time. The series must outlive it.
class QcAttribute {
public:
    QcAttribute(std::vector<Series*> series, Value::AttributeType bit) : _series(std::move(series)), _bit(bit)
    {
    }
    QcAttribute(Series& series, Value::AttributeType bit) : _series{&series}, _bit(bit) {}

    /// The first sample at exactly `t`.
    void setAttribute(double t) const;
    /// The samples strictly between `a` and `b`.
    void setAttributes(double a, double b) const;
    /// The samples later than `t`.
    void setAttributesAfter(double t) const;

private:
    std::vector<Series*> _series;
    Value::AttributeType _bit;
};

} // namespace veyra
