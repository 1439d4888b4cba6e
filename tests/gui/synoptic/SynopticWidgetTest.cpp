#include "gui/synoptic/SynopticWidget.h"

#include "Drawing.h"
#include "core/levels/Levels.h"
#include "core/model/SndMetaData.h"
#include "db/LevelsDB.h"
#include "db/SpatiaLiteDB.h"
#include "gui/synoptic/GeoMapView.h"
#include "gui/synoptic/SoundingTableModel.h"
#include "gui/synoptic/StationModelItem.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>

namespace veyra::test {
namespace {

using namespace testing;
using enum LevelFieldId;
using enum SoundingTableModel::Column;

SndMetaData drop(int hour = 9)
{
    SndMetaData meta{.min = 5, .hour = hour, .day = 3, .month = 8, .year = 2015, .platformType = "P-3"};
    meta.launchLat.set(25);
    meta.launchLon.set(-5 * hour);
    return meta;
}

Levels surfaceAnd500()
{
    return Levels({Level(LevelType::SurfaceThermo, {{Time, 9}, {Pres, 1008.2}, {Tdry, 27}, {RH, 100}}),
                   Level(LevelType::SurfaceWinds, {{Wspd, 10}, {Wdir, 70}}),
                   Level(LevelType::Standard, {{Time, 1}, {Pres, 500}, {Tdry, -5}, {Alt, 5880}})});
}

class Synoptic : public Test {
protected:
    Synoptic() { window.setAttribute(Qt::WA_DeleteOnClose, false); }

    void store(const std::string& path, const SndMetaData& meta = drop(),
               const Levels& levels = surfaceAnd500())
    {
        ASSERT_EQ(storeSounding(db, path, meta, "Drop", &levels), "");
    }

    void add(const std::string& path, const SndMetaData& meta = drop(),
             const Levels& levels = surfaceAnd500())
    {
        store(path, meta, levels);
        window.addNewSounding(QString::fromStdString(path));
    }

    void showList()
    {
        window.setSoundingDB(&db);
        focus(list);
    }

    QPoint cell(int row, int column) const
    {
        return list.visualRect(list.model()->index(row, column)).center();
    }
    void clickCell(int row, int column)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell(row, column));
    }

    void check(int row)
    {
        const QPoint box(10, cell(row, checkColumn).y());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box);
    }

    /// Each row's name, after "x" when it is checked and one "*" for each selected cell.
    QStringList rows() const
    {
        QStringList all;
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            const auto at = [&](int column) { return list.model()->index(row, column); };
            QString text = at(checkColumn).data(Qt::CheckStateRole) == Qt::Checked ? "x" : "";
            for (int column = 0; column < columns; ++column)
                text += list.selectionModel()->isSelected(at(column)) ? "*" : "";
            all << text + at(nameColumn).data().toString();
        }
        return all;
    }

    /// The visible ones, from west to east.
    template <typename Item>
    QList<Item*> items() const
    {
        QList<Item*> found;
        for (QGraphicsItem* item : map.scene()->items())
            if (auto* typed = dynamic_cast<Item*>(item); typed && item->isVisible())
                found << typed;
        std::sort(found.begin(), found.end(), [](const Item* a, const Item* b) { return a->x() < b->x(); });
        return found;
    }

    StationModelItem& station(int index = 0) const
    {
        if (index >= items<StationModelItem>().size())
            throwNotFound("station model", QString::number(index));
        return *items<StationModelItem>().at(index);
    }

    QStringList plotted() const
    {
        QStringList paths;
        for (const StationModelItem* item : items<StationModelItem>())
            paths << item->fileName();
        return paths;
    }

    QStringList annotations() const
    {
        QStringList texts;
        for (const QGraphicsProxyWidget* proxy : items<QGraphicsProxyWidget>()) {
            const auto* label = static_cast<QLabel*>(proxy->widget());
            texts << (label->textFormat() == Qt::PlainText ? label->text() : "may be taken for HTML");
        }
        return texts;
    }

    QString count() const { return child<QLabel>(window, "_soundingCount").text(); }
    QString plotButton() const { return button(window, "_selectAll").text(); }
    void chooseLevel(const QString& name) { choose(child<QComboBox>(window, "_levelSelect"), name); }

    void chooseFromStationMenu(const QString& entry)
    {
        QTimer::singleShot(0, &window, [entry] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            menu->setActiveAction(&action(*menu, entry));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint place = map.mapFromScene(station().pos());
        QContextMenuEvent event(QContextMenuEvent::Mouse, place, map.viewport()->mapToGlobal(place));
        QApplication::sendEvent(map.viewport(), &event);
        settle();
    }

    /// The files that the window asks its owner to open from now on.
    const QStringList& watchOpening()
    {
        QObject::connect(&window, &SynopticWidget::openSounding,
                         [this](const QString& path) { _opened << path; });
        return _opened;
    }

    QString path(const char* name) const { return QString::fromStdString(dir.file(name)); }

    TempDir dir;
    TempDir dbDir;
    SoundingDB db{dbDir.file("s.sqlite"), SQLiteDB::readWrite | SQLiteDB::create};
    SpatiaLiteDB geo{SpatiaLiteDB::shippedPath()};
    QPrinter printer;
    SynopticWidget window{geo, &db, &printer};
    QTableView& list = child<QTableView>(window, "_soundingView");
    GeoMapView& map = child<GeoMapView>(window);
    Dialogs dialogs;

private:
    QStringList _opened;
};

TEST_F(Synoptic, ClickingARowPlotsItAndItsCheckBoxDoesNot)
{
    store("/d/c", drop(1));
    store("/d/a", drop(3));
    store("/d/b", drop(2));
    showList();
    EXPECT_EQ(count(), "(0/3)");

    check(1);
    clickCell(0, platformColumn);
    EXPECT_THAT(rows(), ElementsAre("****a", "xb", "c"));
    EXPECT_THAT(plotted(), ElementsAre("/d/a"));

    // Hands shake: the mouse moves a little between press and release.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, cell(2, nameColumn));
    QMouseEvent move(QEvent::MouseMove, cell(2, nameColumn) + QPoint(1, 1), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(list.viewport(), &move);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, move.pos());
    EXPECT_THAT(rows(), ElementsAre("****a", "xb", "****c"));
    EXPECT_EQ(count(), "(2/3)");

    list.sortByColumn(timeColumn, Qt::AscendingOrder);
    list.sortByColumn(checkColumn, Qt::DescendingOrder);
    list.selectionModel()->select(list.model()->index(1, checkColumn), QItemSelectionModel::Select);
    clickCell(0, timeColumn);
    EXPECT_THAT(rows(), ElementsAre("c", "xb", "****a"));
    EXPECT_THAT(plotted(), ElementsAre("/d/a"));
}

TEST_F(Synoptic, PlotAllTurnsIntoClearPlotAndNamesakesGoTogether)
{
    for (const char* name : {"/d/a", "/e/a", "/d/b"})
        store(name);
    showList();

    click(window, "Plot All");
    EXPECT_THAT(plotted(), SizeIs(3));
    EXPECT_EQ(count(), "(2/3)");
    clickCell(0, nameColumn);
    EXPECT_THAT(plotted(), ElementsAre("/d/b"));
    click(window, "Clear Plot");
    EXPECT_THAT(rows(), ElementsAre("a", "a", "b"));
    EXPECT_THAT(plotted(), IsEmpty());

    clickCell(0, nameColumn);
    EXPECT_EQ(plotButton(), "Plot All");
    clickCell(2, nameColumn);
    EXPECT_EQ(plotButton(), "Clear Plot");
}

TEST_F(Synoptic, EveryLevelShowsItsOwnPressureOrHeight)
{
    std::vector<std::tuple<QString, LevelType, double, QString>> cases = {
        {"Surface", LevelType::SurfaceThermo, 801, "801"},
        {"150m Wind", LevelType::MeanWind150m, 802, "1802"},
        {"DLM Wind", LevelType::DeepLayerMeanWind, 803, "803"},
        {"MBL Wind", LevelType::MeanBLWind, 804, "804"},
        {"Max Wind", LevelType::MaximumWind, 805, "1805"},
        {"Tropopause", LevelType::Tropopause, 806, "1806"},
    };
    for (const int hPa :
         {1, 2, 3, 5, 7, 10, 20, 30, 50, 70, 100, 150, 200, 250, 300, 400, 500, 700, 850, 925, 1000})
        cases.emplace_back(QString("%1 mb").arg(hPa), LevelType::Standard, hPa, QString::number(1000 + hPa));

    Levels levels;
    for (const auto& [name, type, pressure, text] : cases)
        levels.levels.push_back(Level(type, {{Time, 1}, {Pres, pressure}, {Alt, 1000 + pressure}}));
    add("/d/a", drop(), levels);

    EXPECT_THAT(annotations(), ElementsAre("Surface"));
    for (const auto& [name, type, pressure, text] : cases) {
        chooseLevel(name);
        EXPECT_THAT(Drawing::of(station()), ElementsAre("circle", text, "0905")) << name;
        EXPECT_THAT(annotations(), ElementsAre(name));
    }
}

TEST_F(Synoptic, FeatureBoxesSwitchTheirPartAndOutlastARebuild)
{
    add("/d/a");
    EXPECT_EQ(station().pos(), QPointF(-45, 25));
    EXPECT_DOUBLE_EQ(station().model().windSpeed, 10 * 3600.0 / 1852); // knots, of 10 m/s

    QStringList expected{"circle", "flag", "27.0", "27.0", "082", "0905"};
    for (const char* box : {"Wind", "Tdry", "DP", "Sfc Pres/Ht", "Time"}) {
        EXPECT_EQ(Drawing::of(station()), expected) << box;
        click(window, box);
        expected.removeAt(1);
    }
    chooseLevel("500 mb");
    click(window, "Tdry");
    EXPECT_THAT(Drawing::of(station()), ElementsAre("circle", "-5.0"));

    click(window, "Grid");
    EXPECT_THAT(items<QGraphicsSimpleTextItem>(), IsEmpty());
    click(window, "Place Names");
    EXPECT_THAT(items<QGraphicsSimpleTextItem>(), Not(IsEmpty()));
}

TEST_F(Synoptic, ModeButtonsAndMapFollowEachOther)
{
    click(window, "Pan");
    EXPECT_EQ(map.dragMode(), QGraphicsView::ScrollHandDrag);
    QTest::mouseDClick(map.viewport(), Qt::LeftButton);
    EXPECT_TRUE(button(window, "Select").isChecked());
    EXPECT_EQ(map.dragMode(), QGraphicsView::NoDrag);
}

TEST_F(Synoptic, WhatIsNotKnownIsNotDrawn)
{
    add("/d/nowhere", SndMetaData());
    add("/d/timeless");
    db.exec("update soundings set launchtime='2015-08-03T9h'");
    chooseLevel("850 mb");
    EXPECT_EQ(count(), "(2/2)");
    EXPECT_THAT(plotted(), ElementsAre("/d/timeless"));
    EXPECT_THAT(Drawing::of(station()), ElementsAre("circle"));
}

TEST_F(Synoptic, AStationLightsUpUnderTheMouseAndShowsItsCommentsLiterally)
{
    SndMetaData meta = drop();
    meta.comments = "<img src=x><h1>\n\n" + std::string(95, 'c');
    add("/d/a", meta);
    const QString full(40, 'c');
    EXPECT_THAT(QTextDocumentFragment::fromHtml(station().toolTip()).toPlainText().split('\n'),
                ElementsAre("a", "<img src=x><h1>", "", full, full, QString(15, 'c')));

    focus(map);
    for (const auto& [distance, circle] : {std::pair{5, "filled circle"}, {30, "circle"}}) {
        const QPoint place = map.mapFromScene(station().pos()) + QPoint(distance, 0);
        QMouseEvent move(QEvent::MouseMove, place, map.viewport()->mapToGlobal(place), {}, {}, {});
        QApplication::sendEvent(map.viewport(), &move);
        EXPECT_EQ(Drawing::of(station()).first(), circle);
    }
}

TEST_F(Synoptic, NewSoundingsAreMatchedByTheirWholePath)
{
    for (const char* name : {"/d/s10", "/d/s1d", "/d/s1"})
        add(name);
    window.addNewSounding("/d/s");
    EXPECT_THAT(rows(), ElementsAre("****s1", "****s10", "****s1d"));

    focus(list);
    clickCell(0, nameColumn);
    check(0);
    add("/d/s1", drop(11));
    EXPECT_THAT(rows(), ElementsAre("xs1", "****s10", "****s1d")) << "an update does not plot";
    EXPECT_EQ(list.model()->index(0, timeColumn).data().toString(), "2015-08-03T11:05:00");
}

TEST_F(Synoptic, AReusedIdIsNeverDrawnUnderTheOldName)
{
    add("/d/old", drop(1));
    db.clear();
    store("/d/new", drop(2));
    chooseLevel("500 mb");
    EXPECT_THAT(plotted(), IsEmpty());

    window.addNewSounding("/d/new");
    db.clear();
    add("/d/newer", drop(3));
    add("/d/newer", drop(4));
    EXPECT_THAT(rows(), ElementsAre("****newer"));
    EXPECT_THAT(plotted(), ElementsAre("/d/newer"));
    EXPECT_EQ(count(), "(1/1)");
    EXPECT_EQ(station().model().launchTime, 405);
}

TEST_F(Synoptic, DeleteAsksAndRemovesExactlyTheCheckedRows)
{
    for (const char* name : {"/d/a", "/e/a", "/d/<b>", "/d/c", "/d/d"})
        store(name);
    showList();
    click(window, "Plot All");
    ASSERT_THAT(rows(), ElementsAre("****<b>", "****a", "****a", "****c", "****d"));

    dialogs.press();
    click(window, "Delete");
    EXPECT_THAT(dialogs.last().text.toStdString(), StartsWith("No sounding is selected."));

    for (const int row : {0, 2, 3})
        check(row);
    dialogs.press(QMessageBox::Cancel);
    click(window, "Delete");
    EXPECT_EQ(dialogs.last().text,
              "Are you sure you want to delete the 3 selected sounding(s) from database?");
    EXPECT_THAT(db.getSoundings(), SizeIs(5));

    db.deleteSounding("/d/<b>");
    dialogs.press(QMessageBox::Yes).press();
    click(window, "Delete");
    EXPECT_EQ(dialogs.last().text, "Cannot delete sounding\n\"/d/<b>\"\nSounding not found in database!");
    EXPECT_THAT(db.getSoundings(), ElementsAre(Field(&SoundingDB::Sounding::filename, "/d/a"),
                                               Field(&SoundingDB::Sounding::filename, "/d/d")));
    EXPECT_THAT(rows(), ElementsAre("x****<b>", "a", "****d"));
    EXPECT_THAT(plotted(), ElementsAre("/d/d"));
}

TEST_F(Synoptic, ReprocessOpensOnlyTheFileOfTheRow)
{
    const QStringList& opened = watchOpening();
    store(dir.write("one/a", ""));
    store(dir.write("two/a", ""));
    store("/gone/b");
    showList();
    const QString reprocess = "Reprocess this sounding with Veyra";
    EXPECT_THAT(entries(list), ElementsAre(reprocess));

    clickCell(1, projectColumn);
    trigger(window, reprocess);
    clickCell(2, nameColumn);
    dialogs.press();
    trigger(window, reprocess);
    EXPECT_THAT(opened, ElementsAre(path("two/a")));
    EXPECT_EQ(dialogs.last().text, "Veyra cannot open sounding\n\"/gone/b\"\nFile not found!");
}

TEST_F(Synoptic, AStationsMenuMayRebuildTheMap)
{
    const QStringList& opened = watchOpening();
    QObject::connect(&window, &SynopticWidget::openSounding, &window, &SynopticWidget::addNewSounding);
    add(dir.write("a", ""));
    focus(map);

    chooseFromStationMenu("Reprocess this sounding with Veyra");
    EXPECT_THAT(opened, ElementsAre(path("a")));
    chooseFromStationMenu("Remove this sounding from synoptic map");
    EXPECT_THAT(plotted(), IsEmpty());
    EXPECT_THAT(rows(), ElementsAre("a"));
    EXPECT_EQ(plotButton(), "Plot All");
}

TEST_F(Synoptic, ChangingTheDatabaseStartsAfreshEvenWithNone)
{
    const QString dbPath = QString::fromStdString(db.dbPath());
    QStringList requests;
    QObject::connect(&window, &SynopticWidget::changeSoundingDB,
                     [&](const QString& open) { requests << open; });
    add("/d/a");
    window.setMapTitle("<h1>Storm");
    EXPECT_THAT(annotations(), ElementsAre("<h1>Storm\n" + dbPath, "Surface"));
    click(window, "Change DB");

    window.setSoundingDB(nullptr);
    EXPECT_THAT(annotations(), ElementsAre("Surface"));
    window.setMapTitle("Storm");
    window.addNewSounding("/d/a");
    click(window, "Plot All");
    click(window, "Change DB");
    EXPECT_EQ(plotButton(), "Clear Plot");
    EXPECT_EQ(count(), "(0/0)");
    EXPECT_THAT(plotted(), IsEmpty());
    EXPECT_THAT(annotations(), ElementsAre("Storm", "Surface"));
    EXPECT_THAT(requests, ElementsAre(dbPath, ""));

    window.setSoundingDB(&db);
    EXPECT_THAT(rows(), ElementsAre("a"));
    EXPECT_EQ(plotButton(), "Plot All");
    EXPECT_THAT(annotations(), ElementsAre(dbPath, "Surface"));

    const SynopticWidget without(geo, nullptr, &printer);
    EXPECT_EQ(child<QLabel>(without, "_soundingCount").text(), "(0/0)");
}

TEST_F(Synoptic, TheFilterDecidesTheFormatOfASavedPicture)
{
    const auto formatOf = [&](const char* name) {
        QFile file(path(name));
        return file.open(QFile::ReadOnly) ? QImageReader::imageFormat(&file) : QByteArray();
    };
    chooseLevel("Max Wind");
    dialogs.chooseFile(path("map.jpg"));
    window.save();
    EXPECT_EQ(dialogs.last().text, QDir::homePath() + "/SynMap_MaxWind");
    EXPECT_EQ(formatOf("map.jpg.png"), "png");
    EXPECT_NEAR(map.mapToScene(0, 0).x(), -180, 2) << "a window that was never shown must be fitted too";

    dialogs.chooseFile(path("map.jpg"), "JPEG");
    window.save();
    EXPECT_EQ(formatOf("map.jpg"), "jpeg");

    dir.write("kept.png", "precious");
    dialogs.chooseFile(path("kept")).press(QMessageBox::No);
    window.save();
    EXPECT_EQ(dir.read("kept.png"), "precious");
    EXPECT_THAT(dir.names(), SizeIs(3));
}

TEST_F(Synoptic, SaveAllWritesTheLevelsThatHaveData)
{
    add("/d/a");
    chooseLevel("850 mb");
    QDir(path("LevelName.png")).mkpath(".");
    dialogs.chooseFile(path("LevelName.png/m_LevelName.png"), "JPEG");
    window.saveAll();
    EXPECT_THAT(dialogs.last().text.toStdString(), MatchesRegex(".*/SynMap_[0-9]{8}_[0-9]{6}_LevelName"));
    EXPECT_THAT(QDir(path("LevelName.png")).entryList(QDir::Files),
                ElementsAre("m_500mb.jpg", "m_Surface.jpg"));
    EXPECT_THAT(annotations(), ElementsAre("850 mb"));
    EXPECT_THAT(Drawing::of(station()), ElementsAre("circle", "0905"));
}

TEST_F(Synoptic, CancellingSaveAllKeepsWhatWasWritten)
{
    add("/d/a");
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* progress = window.findChild<QProgressDialog*>();
            progress && progress->labelText().contains("500 mb"))
            progress->cancel();
    });
    user.start(0);
    dialogs.chooseFile(path("m_"));
    window.saveAll();
    EXPECT_THAT(dir.names(), ElementsAre("m_500mb.png"));
    EXPECT_THAT(annotations(), ElementsAre("Surface"));
}

TEST_F(Synoptic, APictureThatCannotBeWrittenIsReportedOnce)
{
    add("/d/a");
    QDir(path("m500mb.png")).mkpath(".");
    for (const auto& [command, name] :
         {std::pair{&SynopticWidget::save, "m500mb"}, {&SynopticWidget::saveAll, "m"}}) {
        dialogs.chooseFile(path(name)).press();
        (window.*command)();
        EXPECT_EQ(dialogs.last().text, "Veyra cannot write the picture\n\"" + path("m500mb.png") + '"');
    }
    EXPECT_THAT(dir.names(), ElementsAre("m500mb.png"));
}

TEST_F(Synoptic, PrintsAndPreviewsOnTheSharedPrinter)
{
    printer.setOutputFileName(path("map.pdf"));
    dialogs.cancel();
    window.print();
    EXPECT_FALSE(dir.has("map.pdf"));

    dialogs.handle<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
    window.print();
    EXPECT_THAT(dir.read("map.pdf"), HasSubstr("/Subtype /Image"));

    int pages = 0;
    dialogs.handle<QPrintPreviewDialog>([&](QPrintPreviewDialog& dialog) {
        pages = child<QPrintPreviewWidget>(dialog).pageCount();
        dialog.close();
    });
    window.printPreview();
    EXPECT_EQ(pages, 1);
}

TEST(SoundingTableModel, KeepsChecksWithTheirRowsAndRefusesWhatIsOutside)
{
    SoundingTableModel model;
    model.insertRows(0, 2);
    EXPECT_TRUE(model.setData(model.index(1, checkColumn), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(model.index(1, nameColumn), "b", Qt::DisplayRole));
    EXPECT_FALSE(model.setData(model.index(1, nameColumn), "c", Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(1, nameColumn), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(model.removeRows(1, 2));
    EXPECT_FALSE(model.insertRows(3, 1));

    const QModelIndex stale = model.index(1, nameColumn);
    model.removeRows(0, 1);
    EXPECT_THAT(model.rows(), ElementsAre(FieldsAre(ElementsAre("", "b", "", "", ""), "", true)));
    EXPECT_FALSE(model.data(stale, Qt::DisplayRole).isValid());
}

} // namespace
} // namespace veyra::test
