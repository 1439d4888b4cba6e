#include "apps/veyraqc/VeyraQC.h"
#include "core/util/HeapPages.h"
#include "core/util/UnfinishedFile.h"
#include "core/util/WholeLines.h"

int main(int argc, char* argv[])
{
    veyra::mapLargeBlocksApart();
    veyra::writeWholeLines();
    veyra::UnfinishedFile::removeOnStopSignals();
    return veyra::VeyraQC().main(argc, argv);
}
