#pragma once

#include "apps/batchveyra/BatchVeyraConfigSet.h"
#include "apps/batchveyra/FileClaims.h"
#include "apps/batchveyra/FileTableWidget.h"
#include "core/config/RegistryXML.h"

#include <functional>
#include <string>
#include <vector>

namespace veyra {

class EditorControl;
class SoundingDB;
class StatusAgent;

/// One run of a batch: takes file after file through quality control and writes the chosen products.
/// It needs no window, but the PNG product needs a `QApplication`.
class Processor {
public:
    using QcINFO = FileTableWidget::FileItem::QcINFO;
    using PATHSTATUS = FileTableWidget::FileItem::PATHSTATUS;

    /// What a stopped run leaves to the one that resumes it.
    struct Progress {
        std::vector<QcINFO> derivedSndInfo; ///< the descents that await the end of the list
        FileClaims claims;
    };

    struct Listeners {
        /// Before a file, as Processing, and after it with its outcome. `number` counts the list from 1.
        std::function<void(int number, const QcINFO& info)> onFile = [](int, const QcINFO&) {};
        /// Before the descents, all Unprocessed, and after them with their outcomes.
        std::function<void(const std::vector<QcINFO>& infos)> onDerived = [](const std::vector<QcINFO>&) {};
        /// The sounding of that file belongs on the synoptic map.
        std::function<void(const std::string& path)> onSounding = [](const std::string&) {};
    };

    /// Works on a copy of the registry, which it never saves, so the run neither sees later changes of the
    /// configuration nor makes any. The database may be null.
    Processor(const RegistryXML& registry, StatusAgent& status, SoundingDB* db, Progress& progress,
              Listeners listeners);

    /// Processes the paths from index `start`, where 0 begins a new batch, and then the derived descents.
    /// `stop` is read after each file of the list; a run that it ends leaves the descents for later.
    void run(const std::vector<std::string>& paths, std::size_t start, const bool& stop);

private:
    void processDerivedSnds();
    void processFile(QcINFO& info);
    void processSounding(QcINFO& info, EditorControl& control);

    // The products: ProcessorProducts.cpp. Each returns its complaints as whole lines.
    [[nodiscard]] std::string save(const QcINFO& info, EditorControl& control);
    [[nodiscard]] std::string saveLevels(const std::string& path, const EditorControl& control);
    [[nodiscard]] std::string baseName(const QcINFO& info) const;
    /// The paths of the products that the switches ask for of the file.
    [[nodiscard]] std::vector<std::string> requestedProducts(const QcINFO& info) const;

    RegistryXML _registry;
    /// The save folder and the product switches, which are those of active set 1 for the descents too.
    const BatchVeyraConfigSet _selections{_registry};
    StatusAgent& _status;
    SoundingDB* _db;
    Progress& _progress;
    Listeners _listeners;
    std::string _bufrTableDir;
    /// Of the file in hand, the products requested that are neither written nor refused yet.
    std::vector<std::string> _unsettled;
};

} // namespace veyra
