#include "apps/veyraqc/VeyraQC.h"
#include "core/util/UnfinishedFile.h"

int main(int argc, char* argv[])
{
    veyra::UnfinishedFile::removeOnStopSignals();
    return veyra::VeyraQC().main(argc, argv);
}
