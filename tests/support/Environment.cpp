#include "support/Environment.h"

#include <clocale>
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
