#pragma once

#include <fstream>
#include <string>

namespace veyra {

/// The diagnostic trace of quality control: `DCapture::dcout << ...` goes to one file per process,
/// VeyraDebug-<date>-<time>.txt in the working directory, and is dropped while capture is off.
/// Test `enabled()` before building a text that costs anything.
class DCapture {
public:
    static DCapture dcout;

    static void enable(bool on) { _enabled = on; }
    [[nodiscard]] static bool enabled() { return _enabled; }

    /// The capture stream. Its file is created by the first use while capture is on.
    static DCapture* instance();
    /// Empty until then.
    [[nodiscard]] const std::string& fileName() const { return _fileName; }

    template <typename T>
    DCapture& operator<<(const T& value)
    {
        if (_enabled)
            instance()->_file << value;
        return *this;
    }

    /// These set the formatting of the stream while capture is on, and return the previous setting.
    std::streamsize precision(int digits);
    std::ios_base::fmtflags flags(std::ios_base::fmtflags flags);
    std::streamsize width(int width);
    char fill(char fill);

private:
    DCapture() = default;

    static inline bool _enabled = false;
    std::string _fileName;
    std::ofstream _file;
};

} // namespace veyra
