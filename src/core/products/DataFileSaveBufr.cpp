#include "core/products/DataFileSaveBufr.h"

#include "core/products/bufr/VeyraToBUFR.h"
#include "core/tempdecode/TempDecode.h"

#include <exception>
#include <new>
#include <string>

namespace veyra {

namespace {

std::unique_ptr<VeyraToBUFR> converterFor(const SndMetaData& metadata, const std::string& tableDir)
{
    if (metadata.ascending)
        return std::make_unique<VeyraToBUFR_BC25>(tableDir);
    return std::make_unique<VeyraToBUFR_BC26>(tableDir);
}

} // namespace

DataFileSaveBufr::DataFileSaveBufr(const std::string& tableDir, std::string path, std::ostream& out,
                                   const Profile& profile, const EditorControl& control, const Levels* levels)
    : DataFileSave(std::move(path))
{
    std::string message;
    try {
        const SndMetaData metadata = control.getSndMetaData(true);
        const auto converter = converterFor(metadata, tableDir);
        if (control.soundingType() == SoundingType::Wmo)
            converter->processMessage(metadata, control.attributes(true, false), control.tempDecode());
        else
            converter->process(metadata, control.attributes(true, false), levels, profile);
        message = converter->save();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        fail(error.what());
        return;
    }
    deliver(out, message);
}

} // namespace veyra
