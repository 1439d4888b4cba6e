#include "apps/veyraqc/VeyraQC.h"
#include "core/util/HeapPages.h"
#include "core/util/OutOfMemory.h"
#include "core/util/UnfinishedFile.h"
#include "core/util/WholeLines.h"

namespace {

/// Before the other static objects of the program, some of which allocate, so that memory that runs out
/// even before `main` is named.
struct LastWords {
    LastWords() { veyra::keepMemoryAside(veyra::noMemoryToRun); }
};
__attribute__((init_priority(101))) const LastWords lastWords;

} // namespace

int main(int argc, char* argv[])
{
    veyra::renewMemoryAside();
    veyra::mapLargeBlocksApart();
    veyra::writeWholeLines();
    veyra::UnfinishedFile::removeOnStopSignals();
    return veyra::VeyraQC().main(argc, argv);
}
