#include "core/util/DCapture.h"

#include "core/util/UtcTime.h"

#include <ctime>

namespace veyra {

DCapture DCapture::dcout;

DCapture* DCapture::instance()
{
    if (_enabled && dcout._fileName.empty()) {
        dcout._fileName = formatUtc("VeyraDebug-%Y-%m-%d-%H%M%S.txt", std::time(nullptr));
        dcout._file.imbue(std::locale::classic());
        dcout._file.open(dcout._fileName);
    }
    return &dcout;
}

std::streamsize DCapture::precision(int digits)
{
    return _enabled ? instance()->_file.precision(digits) : _file.precision();
}

std::ios_base::fmtflags DCapture::flags(std::ios_base::fmtflags flags)
{
    return _enabled ? instance()->_file.flags(flags) : _file.flags();
}

std::streamsize DCapture::width(int width)
{
    return _enabled ? instance()->_file.width(width) : _file.width();
}

char DCapture::fill(char fill)
{
    return _enabled ? instance()->_file.fill(fill) : _file.fill();
}

} // namespace veyra
