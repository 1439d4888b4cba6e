#include "core/model/QcAttribute.h"

#include <limits>

namespace veyra {

void QcAttribute::setAttribute(double t) const
{
    for (Series* series : _series)
        if (const int i = series->indexFromTime(t); i >= 0)
            series->setAttribute(i, _bit);
}

void QcAttribute::setAttributes(double a, double b) const
{
    for (Series* series : _series)
        for (int i = series->firstAfter(a); i < series->length() && series->time(i) < b; ++i)
            series->setAttribute(i, _bit);
}

void QcAttribute::setAttributesAfter(double t) const
{
    setAttributes(t, std::numeric_limits<double>::infinity());
}

} // namespace veyra
