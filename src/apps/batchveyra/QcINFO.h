#pragma once

#include <string>

namespace veyra {

enum class PATHSTATUS {
    Unprocessed,
    Processing,
    Success,
    FileError, ///< it could not be read, so it has no products
    QcError,   ///< it was processed, but there is something to say about it
};

/// How far one input file of a batch has come.
struct QcINFO {
    std::string path;
    PATHSTATUS status = PATHSTATUS::Unprocessed;
    std::string errMsg;   ///< plain text of one or more lines
    bool derived = false; ///< the descent that was split off an ascent of the batch

    [[nodiscard]] bool failed() const
    {
        return status == PATHSTATUS::FileError || status == PATHSTATUS::QcError;
    }
};

} // namespace veyra
