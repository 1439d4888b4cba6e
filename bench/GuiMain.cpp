#include "gui/qtutil/Application.h"
#include "support/Environment.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    using namespace veyra::test;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const TempDir home;
    const ScopedEnv environment[] = {
        {"HOME", home.path()},
        {"XDG_RUNTIME_DIR", home.path()},
        {"XDG_CONFIG_HOME", std::nullopt},
        {"QT_QPA_PLATFORM", "offscreen"},
        // That platform warns of every window whose size hints change.
        {"QT_LOGGING_RULES", "default.warning=false"},
    };
    const veyra::Application application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
