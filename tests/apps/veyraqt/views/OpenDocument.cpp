#include "apps/veyraqt/views/OpenDocument.h"

#include "core/config/DefaultConfig.h"

#include <stdexcept>

namespace veyra::test {

OpenDocument::OpenDocument(const std::string& contents, const Options& options, const std::string& name)
    : registry(dir.write("veyra.xml", defaultConfigXml())), config(registry),
      doc(dir.write(name, contents), &config)
{
    config.set("QCAutoSaveDir", products.path());
    for (const auto& [option, value] : options)
        if (!config.set(option, value))
            throw std::runtime_error("no option " + option);
    if (std::string message; !doc.initializeDocument(status, message))
        throw std::runtime_error(message);
    doc.process();
}

void OpenDocument::recompute()
{
    doc.process();
    editor().changeRawVer();
    for (const auto& page : _pages)
        page->update();
}

std::string OpenDocument::savedText(std::string_view option) const
{
    return RegistryXML(registry.path()).getText(option, "").value;
}

double OpenDocument::savedValue(std::string_view option) const
{
    return RegistryXML(registry.path()).getDouble(option, missingValue).value;
}

void OpenDocument::adopt(std::unique_ptr<VeyraView> page)
{
    QObject::connect(page.get(), &VeyraView::errorMessage, [this](const QString& text) { errors << text; });
    QObject::connect(page.get(), &VeyraView::processRequest,
                     [this](bool flashIcon) { processRequests.push_back(flashIcon); });
    _pages.push_back(std::move(page));
    _pages.back()->update();
}

std::string printCsvWithTwoHumidities(const Flight& flight)
{
    std::string file = printCsv(flight);
    return file.replace(file.find(",Sats\n"), 5, ",RH2");
}

} // namespace veyra::test
