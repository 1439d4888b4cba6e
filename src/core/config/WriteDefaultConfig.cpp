#include "core/config/DefaultConfig.h"
#include "core/util/Files.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: write_default_config FILE\n";
        return 1;
    }
    if (!veyra::replaceFile(argv[1], veyra::defaultConfigXml())) {
        std::cerr << "Unable to write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
