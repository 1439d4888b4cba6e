#include "apps/veyraqc/VeyraQC.h"

#include "core/util/UtcTime.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>

namespace veyra {

int VeyraQC::main(int argc, const char* const argv[])
{
    try {
        setTimeZone("TZ=GMT0");
        if (const std::optional<int> status = parseCommandLine(argc, argv))
            return *status;
        if (const std::string problem = pinnedProcessingTimeProblem(); !problem.empty()) {
            std::cerr << problem << '\n';
            return EXIT_FAILURE;
        }
        QcProcessor processor(std::cerr);
        configure(processor);
        return process(processor) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::bad_alloc&) {
        // Where an input is being processed, the processor names it and what it did not write.
        std::cerr << noMemoryToRun;
        return EXIT_FAILURE;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}

void VeyraQC::configure(QcProcessor& processor) const
{
    processor.setOutputOptions(_products);
    if (_skewtDims)
        processor.setSkewtDims(*_skewtDims);
    processor.setupConfigSets(_set1, _set2);
    processor.overrideConfigOptions(_overrides);
    if (_qcMode)
        processor.getConfigSet().set("DoQC", static_cast<int>(*_qcMode));
    if (_endOfDrop > 0)
        processor.getConfigSet().add("LastDataTimeOverride", _endOfDrop, {.outputAttribute = true});
}

bool VeyraQC::process(QcProcessor& processor) const
{
    if (QcProcessor::isStdin(_input))
        return processor.processOneFile(_input, std::cin, _verbose, _surfaceAltitude);

    const bool succeeded = processFile(processor, _input);
    if (processor.derivedSndFile().empty())
        return succeeded;

    processor.setupConfigSets(_set1, _set2);
    return processFile(processor, processor.derivedSndFile()) && succeeded;
}

bool VeyraQC::processFile(QcProcessor& processor, const std::string& name) const
{
    std::ifstream input(name, std::ios::binary);
    input.peek(); // a directory opens, but cannot be read
    if (input.fail())
        throw RunFailure("cannot open: " + name);
    if (input.eof())
        throw RunFailure("empty input: " + name);
    return processor.processOneFile(name, input, _verbose, _surfaceAltitude);
}

} // namespace veyra
