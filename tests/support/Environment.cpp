#include "support/Environment.h"

#include <sys/resource.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace veyra::test {

namespace {

void assign(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

} // namespace

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : _name(std::move(name))
{
    if (const char* previous = std::getenv(_name.c_str()))
        _previous = previous;
    assign(_name, value);
}

ScopedEnv::~ScopedEnv()
{
    assign(_name, _previous);
}

ScopedWorkingDir::ScopedWorkingDir(const std::string& path) : _previous(std::filesystem::current_path())
{
    std::filesystem::current_path(path);
}

ScopedWorkingDir::~ScopedWorkingDir()
{
    std::error_code ignored;
    std::filesystem::current_path(_previous, ignored);
}

FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("no file size limit");
    _previous = limit.rlim_cur;
    // Past the limit a write fails instead of ending the process.
    _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = _previous;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, _previousHandler);
}

GermanLocale::GermanLocale()
    : _localePath("LOCPATH", GERMAN_LOCALE_DIR), _localeName("LC_ALL", "de_DE"),
      _previous(std::setlocale(LC_ALL, nullptr))
{
    if (!std::setlocale(LC_ALL, "") || *std::localeconv()->decimal_point != ',')
        throw std::runtime_error("no de_DE locale in " GERMAN_LOCALE_DIR);
}

GermanLocale::~GermanLocale()
{
    std::setlocale(LC_ALL, _previous.c_str());
}

} // namespace veyra::test
