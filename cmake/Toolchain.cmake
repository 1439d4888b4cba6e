set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

option(VEYRA_WERROR "Treat compiler warnings as errors" ON)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${VEYRA_WERROR})
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
# Partly designated initialisers are how our tables leave a column at its default.
add_compile_options(-Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 reports an overlap in every `"text" + std::string` (GCC bug 105329).
    add_compile_options(-Wno-restrict)
endif()
# The same input must give the same figures on every processor.
add_compile_options(-ffp-contract=off)

set(VEYRA_SANITIZERS "" CACHE STRING "Comma-separated list for -fsanitize=")
if(VEYRA_SANITIZERS)
    add_compile_options(-fsanitize=${VEYRA_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${VEYRA_SANITIZERS})
endif()

# Both only shorten the build, and are used when they are there.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold VEYRA_HAVE_MOLD)
if(VEYRA_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(LINKER:--as-needed)
