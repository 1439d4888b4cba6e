# Every third-party library, as an imported target. tools/packages.txt names their Debian packages.
find_package(PkgConfig REQUIRED)

find_package(XercesC REQUIRED)
find_package(Boost REQUIRED COMPONENTS program_options)
pkg_check_modules(NetCDF REQUIRED IMPORTED_TARGET netcdf-cxx4 netcdf)
pkg_check_modules(HDF5 REQUIRED IMPORTED_TARGET hdf5)
pkg_check_modules(Wreport REQUIRED IMPORTED_TARGET libwreport)
include(BufrTables)

if(VEYRA_GUI)
    find_package(SQLite3 REQUIRED)
    pkg_check_modules(SpatiaLite REQUIRED IMPORTED_TARGET spatialite)
    find_package(Qt5 5.15 REQUIRED COMPONENTS Widgets PrintSupport Svg Test)
    # Without it a release build logs every line from "unknown@0 in unknown".
    set_property(TARGET Qt5::Core APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_MESSAGELOGCONTEXT)

    # Qwt's pkg-config file asks for Qt modules that we do not use.
    find_library(QWT_LIBRARY qwt-qt5 REQUIRED)
    find_path(QWT_INCLUDE_DIR qwt_plot.h PATH_SUFFIXES qwt REQUIRED)
    add_library(Qwt::Qwt UNKNOWN IMPORTED)
    set_target_properties(Qwt::Qwt PROPERTIES
        IMPORTED_LOCATION ${QWT_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${QWT_INCLUDE_DIR})
endif()

if(VEYRA_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)

    # Debian's pkg-config file for ecCodes names folders that do not exist.
    find_library(ECCODES_LIBRARY eccodes REQUIRED)
    find_path(ECCODES_INCLUDE_DIR eccodes.h REQUIRED)
    add_library(EcCodes::EcCodes UNKNOWN IMPORTED)
    set_target_properties(EcCodes::EcCodes PROPERTIES
        IMPORTED_LOCATION ${ECCODES_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${ECCODES_INCLUDE_DIR})
endif()
