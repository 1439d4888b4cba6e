#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace veyra {

/// The layout of a Dresk netCDF file: one sounding as a CF-1.6 trajectory. What is not set reads as the
/// missing value. The file is built in memory, so that the library never meets a disk that fills; its bytes
/// are for the caller to write. Every failure of the netCDF library is thrown as its exception.
class DreskNcFile {
public:
    /// Defines all of the file. `launchTime` is in seconds since 1970; when it is missing the times are
    /// plain seconds since launch, and the launch time is missing too.
    DreskNcFile(std::int64_t launchTime, std::size_t records);
    ~DreskNcFile();

    /// Adds a global attribute. Characters that netCDF refuses in a name become "_"; a name that netCDF or
    /// the layout reserves is passed over.
    void addAtt(const std::string& name, const std::string& text);

    /// Writes a whole variable: one value for each record, or one for a reference variable.
    void setVar(const std::string& name, std::span<const float> values);
    /// Seconds since launch.
    void setRefTime(int seconds);

    /// The bytes of a completed file, in the memory that the library used for it.
    class Image {
    public:
        Image(void* memory, std::size_t size) : _memory(memory, &std::free), _size(size) {}
        [[nodiscard]] std::string_view bytes() const
        {
            return {static_cast<const char*>(_memory.get()), _size};
        }
        /// To the first bytes of the memory, which alone hold the file.
        void shorten(std::size_t size) { _size = std::min(size, _size); }

    private:
        std::unique_ptr<void, decltype(&std::free)> _memory;
        std::size_t _size;
    };

    /// Completes the file, and gives its bytes. Nothing can be added after.
    [[nodiscard]] Image close();

private:
    void makeGlobalAtts();
    void makeVars(std::int64_t launchTime, std::size_t records);

    class Handle;
    std::unique_ptr<Handle> _file;
    bool _launchKnown = true;
};

} // namespace veyra
