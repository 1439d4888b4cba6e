#include "apps/veyraqc/VeyraQC.h"

int main(int argc, char* argv[])
{
    return veyra::VeyraQC().main(argc, argv);
}
