#pragma once

#include <clocale>

namespace veyra {

/// Makes the C library work in the "C" locale on this thread for as long as it lives.
class CLocale {
public:
    CLocale() : _previous(uselocale(handle())) {}
    ~CLocale() { uselocale(_previous); }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

private:
    static locale_t handle()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        return c;
    }

    locale_t _previous;
};

} // namespace veyra
