// Writes a C++ source that holds an empty netCDF-4 file as this build's netCDF library makes it on a disk.
// A file made in memory from the start would not keep the order in which its variables are defined.

#include <netcdf.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: write_empty_netcdf SOURCE\n";
        return 1;
    }
    const std::string source = argv[1];
    const std::string made = source + ".nc";
    int id = -1;
    int status = nc_create(made.c_str(), NC_NETCDF4 | NC_CLOBBER, &id);
    if (status == NC_NOERR)
        status = nc_close(id);
    if (status != NC_NOERR) {
        std::cerr << "Unable to make " << made << ": " << nc_strerror(status) << '\n';
        return 1;
    }
    std::ifstream in(made, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::remove(made.c_str());

    std::ofstream out(source);
    out << "// Made by write_empty_netcdf.\n#include \"core/products/EmptyNetcdf.h\"\n\n"
        << "const std::string_view veyra::emptyNetcdf4File{\n    \"";
    constexpr int perLine = 24;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % perLine == 0)
            out << "\"\n    \"";
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(bytes[i]));
        out << octal;
    }
    out << "\",\n    " << bytes.size() << "};\n";
    return bytes.empty() || !out.flush() ? 1 : 0;
}
