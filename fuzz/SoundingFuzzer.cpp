#include "support/fuzz/StageChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return veyra::test::judgeOrAbort(veyra::test::checkSounding, data, size);
}
