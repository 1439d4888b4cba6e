#include "apps/batchveyra/BatchVeyra.h"
#include "core/util/HeapPages.h"
#include "core/util/UtcTime.h"
#include "core/util/WholeLines.h"
#include "gui/qtutil/Application.h"

#include <iostream>

int main(int argc, char** argv)
{
    veyra::mapLargeBlocksApart();
    veyra::writeWholeLines();
    if (const std::string problem = veyra::pinnedProcessingTimeProblem(); !problem.empty()) {
        std::cerr << problem << '\n';
        return 1;
    }
    const veyra::Application application(argc, argv);
    if (!veyra::BatchVeyra::prepareUserFiles())
        return 1;

    veyra::BatchVeyra window;
    window.show();
    return QApplication::exec();
}
