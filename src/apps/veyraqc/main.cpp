#include "apps/veyraqc/VeyraQC.h"
#include "core/util/HeapPages.h"
#include "core/util/OutOfMemory.h"
#include "core/util/UnfinishedFile.h"
#include "core/util/WholeLines.h"

int main(int argc, char* argv[])
{
    veyra::mapLargeBlocksApart();
    veyra::keepMemoryAside(veyra::noMemoryToRun);
    veyra::writeWholeLines();
    veyra::UnfinishedFile::removeOnStopSignals();
    return veyra::VeyraQC().main(argc, argv);
}
