#include "gui/qtutil/Logging.h"

namespace veyra {

Q_LOGGING_CATEGORY(mainlog, "veyra.main", QtWarningMsg)
Q_LOGGING_CATEGORY(mwlog, "veyra.mainwindow", QtWarningMsg)
Q_LOGGING_CATEGORY(wlog_util, "veyra.util", QtWarningMsg)

} // namespace veyra
