#include "apps/batchveyra/BatchVeyra.h"
#include "gui/qtutil/Application.h"

int main(int argc, char** argv)
{
    const veyra::Application application(argc, argv);
    if (!veyra::BatchVeyra::prepareUserFiles())
        return 1;

    veyra::BatchVeyra window;
    window.show();
    return QApplication::exec();
}
