#pragma once

#include "apps/veyraqt/views/DocumentController.h"
#include "apps/veyraqt/views/VeyraView.h"
#include "core/config/RegistryXML.h"
#include "core/config/VeyraConfigSet.h"
#include "core/control/EditorControl.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <QPrinter>

#include <memory>
#include <utility>
#include <vector>

namespace veyra::test {

/// A sounding file, read and processed as in a sounding window, with a default veyra.xml of its own:
///
///     OpenDocument open(printKortu(drop({.spikes = 0.01})));
///     auto& page = open.page<RawView>();
///
/// A dropsonde's message is not yet completed. Automatic saving goes to `products`.
class OpenDocument {
public:
    using Options = std::vector<std::pair<std::string, double>>;

    /// The options are set before the file is read. Throws when it is no sounding.
    explicit OpenDocument(const std::string& contents = printKortu(drop()), const Options& options = {},
                          const std::string& name = "drop.txt");

    /// A new page, updated, which lives as long as this. `leading` go before the document.
    template <typename Page, typename... Leading>
    Page& page(Leading&&... leading)
    {
        auto made = std::make_unique<Page>(std::forward<Leading>(leading)..., &doc, &printer, nullptr);
        Page& result = *made;
        adopt(std::move(made));
        return result;
    }

    /// Processes again and updates the pages in the order in which they were made.
    void recompute();

    [[nodiscard]] EditorControl& editor() const { return *doc.getEditor(); }
    /// An option as veyra.xml now has it.
    [[nodiscard]] std::string savedText(std::string_view option) const;
    [[nodiscard]] double savedValue(std::string_view option) const;

    TempDir dir; ///< holds the sounding and veyra.xml
    TempDir products;
    RegistryXML registry;
    VeyraConfigSet config;
    StatusAgent status;
    DocumentController doc;
    QPrinter printer{QPrinter::HighResolution};

    /// What the pages have emitted.
    QStringList errors;
    std::vector<bool> processRequests;

private:
    void adopt(std::unique_ptr<VeyraView> page);

    std::vector<std::unique_ptr<VeyraView>> _pages;
};

/// A CSV file of the flight whose column of the satellites serves as a second humidity.
[[nodiscard]] std::string printCsvWithTwoHumidities(const Flight& flight);

} // namespace veyra::test
