#pragma once

#include <QString>

#include <utility>

namespace veyra {

/// A new widget, layout or action with an object name. A parent or a layout must take it over.
template <typename T, typename... Arguments>
[[nodiscard]] T* named(const QString& objectName, Arguments&&... arguments)
{
    auto* object = new T(std::forward<Arguments>(arguments)...);
    object->setObjectName(objectName);
    return object;
}

} // namespace veyra
