// Opening a drop of 6,000 records and showing all nine pages should take under a second.
#include "apps/veyraqt/views/CommView.h"
#include "apps/veyraqt/views/DocumentController.h"
#include "apps/veyraqt/views/LevelsView.h"
#include "apps/veyraqt/views/MainView.h"
#include "apps/veyraqt/views/QCView.h"
#include "apps/veyraqt/views/RawView.h"
#include "apps/veyraqt/views/SkewTView.h"
#include "apps/veyraqt/views/SummaryView.h"
#include "apps/veyraqt/views/WMOView.h"
#include "apps/veyraqt/views/XYgraphView.h"
#include "core/config/DefaultConfig.h"
#include "core/config/RegistryXML.h"
#include "core/config/VeyraConfigSet.h"
#include "core/util/StatusAgent.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <QApplication>
#include <QPrinter>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace veyra {
namespace {

void showEveryPage(DocumentController* doc, QPrinter* printer)
{
    QTabWidget tabs;
    VeyraView* const pages[] = {
        new MainView(doc, printer, &tabs),    new RawView(doc, printer, &tabs),
        new QCView(doc, printer, &tabs),      new XYgraphView(doc, printer, &tabs),
        new SkewTView(doc, printer, &tabs),   new LevelsView(doc->path(), nullptr, doc, printer, &tabs),
        new CommView(doc, printer, &tabs),    new WMOView(doc, printer, &tabs),
        new SummaryView(doc, printer, &tabs),
    };
    for (VeyraView* page : pages) {
        tabs.addTab(page, {});
        page->update();
    }
    tabs.resize(1200, 800);
    tabs.show();
    for (VeyraView* page : pages) {
        tabs.setCurrentWidget(page);
        page->update();
        QApplication::processEvents();
        tabs.repaint();
    }
}

void openDropAndShowPages(benchmark::State& state)
{
    const test::TempDir dir;
    const auto records = static_cast<std::size_t>(state.range(0));
    const std::string path = dir.write(
        "drop.txt", test::printKortu(test::drop({.recordCount = records, .noise = 1, .spikes = 0.01})));
    RegistryXML registry(dir.write("veyra.xml", defaultConfigXml()));
    QPrinter printer;
    StatusAgent status;

    for (auto _ : state) {
        VeyraConfigSet config(registry);
        config.set("QCAutoSaveEnable", 0.0);
        DocumentController doc(path, &config);
        if (std::string message; !doc.initializeDocument(status, message)) {
            state.SkipWithError(message.c_str());
            break;
        }
        doc.process();
        showEveryPage(&doc, &printer);
    }
}
BENCHMARK(openDropAndShowPages)->Arg(6000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace veyra
