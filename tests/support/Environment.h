#pragma once

#include <optional>
#include <string>

// Changes to the state of the process that last for one scope.
namespace veyra::test {

class ScopedEnv {
public:
    /// No value removes the variable.
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _previous;
};

class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const std::string& path);
    ~ScopedWorkingDir();
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

private:
    std::string _previous;
};

/// A limit on the size of the files that this process writes, so that a write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long _previous;
    void (*_previousHandler)(int);
};

/// de_DE, with its decimal comma, for the C library and for child processes.
class GermanLocale {
public:
    GermanLocale();
    ~GermanLocale();

private:
    ScopedEnv _localePath;
    ScopedEnv _localeName;
    std::string _previous;
};

} // namespace veyra::test
