#pragma once

#include <QLoggingCategory>

// Warnings and worse are on; QT_LOGGING_RULES="veyra.*=true" adds the rest.
namespace veyra {

/// "veyra.main": start-up and the scripted operations.
Q_DECLARE_LOGGING_CATEGORY(mainlog)
/// "veyra.mainwindow"
Q_DECLARE_LOGGING_CATEGORY(mwlog)
/// "veyra.util": the services that both windowed programs share.
Q_DECLARE_LOGGING_CATEGORY(wlog_util)

} // namespace veyra
