#include "apps/veyraqt/views/WMOView.h"

#include "apps/veyraqt/views/DocumentController.h"
#include "apps/veyraqt/views/MessageEdits.h"
#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/util/Strings.h"
#include "core/wmo/WMO.h"
#include "gui/qtutil/Named.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace veyra {

namespace {

constexpr int insertedMarker = 1;

/// Anything else could break a line of the message, or not survive its transmission.
bool isGroupText(const QString& text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= ' ' && c <= '~'; });
}

/// A message is in capitals, however its groups are typed.
std::string groupText(const QString& typed)
{
    return uppered(typed.toStdString());
}

QString groupTextRule()
{
    return WMOView::tr("A code group cannot be empty, and can hold only printable ASCII characters.");
}

/// By RFC 6068, which wants CR LF between the lines of the body.
QUrl mailtoUrl(const QString& address, const QString& subject, QString body)
{
    return QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(address, "@") +
                             "?subject=" + QUrl::toPercentEncoding(subject) +
                             "&body=" + QUrl::toPercentEncoding(body.replace('\n', "\r\n")));
}

} // namespace

WMOView::WMOView(DocumentController* doc, QPrinter* printer, QWidget* parent)
    : DataView(tr("WMO Message"), tr("There is no WMO message."), doc, printer, parent),
      _model(new CodeGroupModel(this)), _grid(named<QTableView>("groups"))
{
    _groupButtons = {
        addButton("change", tr("Change"), tr("Edit the selected group, as a double click does"),
                  [this] { _grid->edit(_grid->currentIndex()); }),
        addButton("insertBefore", tr("Insert Before..."), tr("Add a group before the selected one"),
                  [this] { insertGroup(0); }),
        addButton("insertAfter", tr("Insert After..."), tr("Add a group after the selected one"),
                  [this] { insertGroup(1); }),
        addButton("delete", tr("Delete"), tr("Remove the selected group"), [this] { deleteGroup(); }),
    };
    _revert = addButton("revert", tr("Revert"), tr("Undo the change or insertion of the selected group"),
                        [this] { revertGroup(); });
    addButtonGap();
    _email = addButton("email", tr("E-mail..."), tr("Hand the message to the mail program"),
                       [this] { sendEmail(); });

    _grid->setModel(_model);
    _grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Not any key: a stray one would replace a group.
    _grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    _grid->setShowGrid(false);
    _grid->setTabKeyNavigation(false);
    _grid->horizontalHeader()->hide();
    _grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    _grid->verticalHeader()->setSectionsClickable(false);
    // The program's style sheet would override a font that is merely set.
    _grid->setStyleSheet("QTableView, QLineEdit {font-family: monospace}");
    setContents(_grid);
    setLegend({Highlight::Changed, Highlight::Inserted});

    connect(_model, &CodeGroupModel::edited, this, &WMOView::changeGroup);
    connect(_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &WMOView::enableButtons);
    enableButtons();
}

void WMOView::update()
{
    if (_version != editor().WMOversion()) {
        _version = editor().WMOversion();
        _model->setMessage(nullptr);
    }
    // The Comm page rewrites groups within one version.
    refill();
}

void WMOView::refill()
{
    _model->setMessage(editor().wmo());
    setHasContents(editor().wmo());
    sizeCells();
    enableButtons();

    const int changed = _model->count(Highlight::Changed);
    const int inserted = _model->count(Highlight::Inserted);
    const int deleted = getDoc()->messageEdits().deleted();
    const bool edited = editor().wmo() && changed + inserted + deleted > 0;
    setStatus(edited ? tr("Groups: %1 changed, %2 inserted, %3 deleted. Veyra asks before it codes the "
                          "message again over them.")
                           .arg(changed)
                           .arg(inserted)
                           .arg(deleted)
                     : QString());
}

void WMOView::sizeCells()
{
    constexpr int padding = 10;
    _grid->ensurePolished();
    const QFontMetrics metrics = _grid->fontMetrics();
    const int cellWidth = metrics.horizontalAdvance(QString(CodeGroupModel::longestGroup, '0')) + padding;
    const QRect line(0, 0, cellWidth * CodeGroupModel::groupsPerRow - padding, 0);

    _grid->horizontalHeader()->setDefaultSectionSize(cellWidth);
    _grid->clearSpans();
    for (int row = 0; row < _model->rowCount(); ++row) {
        if (_model->isSentence(row))
            _grid->setSpan(row, 0, 1, CodeGroupModel::groupsPerRow);
        const QString text = _model->index(row, 0).data().toString();
        _grid->setRowHeight(row, metrics.boundingRect(line, Qt::TextWordWrap, text).height() + padding);
    }
}

void WMOView::enableButtons()
{
    const CodeGroupModel::Cell* cell = selectedCell();
    for (QPushButton* button : _groupButtons)
        button->setEnabled(cell);
    _revert->setEnabled(cell && cell->highlight != Highlight::None);
    _email->setEnabled(_model->rowCount() > 0);
}

const CodeGroupModel::Cell* WMOView::selectedCell() const
{
    return _model->cellAt(_grid->selectionModel()->selectedIndexes().value(0));
}

WMOsection* WMOView::sectionOf(const Place& place) const
{
    WMO* const message = editor().wmo();
    if (!message || _version != editor().WMOversion())
        return nullptr;
    WMOsection& section = message->parts.at(place.part).sections.at(place.section);
    return place.group < std::ssize(section.groups) ? &section : nullptr;
}

void WMOView::changeGroup(Place place, const QString& text)
{
    if (!isGroupText(text)) {
        // Later, or the box would take the focus from the cell's editor and have it commit again.
        QMetaObject::invokeMethod(
            this, [this] { displayErrorMessage(groupTextRule(), false); }, Qt::QueuedConnection);
        return;
    }
    if (WMOsection* section = sectionOf(place)) {
        WMOcodeGroup& group = section->groups[place.group];
        group.modify(groupText(text));
        // Typed back by hand, it also gets back the blanks that it was coded with.
        if (!group.modified())
            group.revert();
        finishEdit(place);
    }
}

void WMOView::insertGroup(int offset)
{
    Place place = selectedCell()->place;
    bool accepted = false;
    const QString text = QInputDialog::getText(this, tr("Insert Code Group"), tr("New group:"),
                                               QLineEdit::Normal, {}, &accepted)
                             .trimmed();
    if (!accepted)
        return;
    if (!isGroupText(text)) {
        displayErrorMessage(groupTextRule(), false);
    } else if (WMOsection* section = sectionOf(place)) {
        place.group += offset;
        section->insertGroup(groupText(text), place.group).special(insertedMarker);
        finishEdit(place);
    }
}

void WMOView::deleteGroup()
{
    const Place place = selectedCell()->place;
    if (WMOsection* section = sectionOf(place)) {
        const WMOcodeGroup& group = section->groups[place.group];
        if (!group.special())
            getDoc()->messageEdits().noteDeleted(section->sectionNumber(), group.initialText());
        section->deleteGroup(place.group);
        finishEdit(place);
    }
}

void WMOView::revertGroup()
{
    const Place place = selectedCell()->place;
    if (selectedCell()->highlight == Highlight::Inserted) {
        deleteGroup();
    } else if (WMOsection* section = sectionOf(place)) {
        section->groups[place.group].revert();
        finishEdit(place);
    }
}

void WMOView::finishEdit(const Place& toSelect)
{
    refill();
    _grid->setCurrentIndex(_model->indexOf(toSelect));
    // Or the file would go on holding what the user has just corrected.
    if (configSet().boolValue("QCAutoSaveEnable"))
        autoSaveWMO();
}

void WMOView::sendEmail()
{
    if (!editor().wmo())
        return;
    const QUrl url =
        mailtoUrl(QString::fromStdString(configSet().text("TempEmailAddress")),
                  tr("TEMP message for %1").arg(getRootFilename()), QString::fromStdString(messageText()));
    if (!QDesktopServices::openUrl(url))
        displayErrorMessage(tr("No mail program could be started."), false);
}

bool WMOView::save()
{
    return saveTextOrPdf("WmoSaveDir", "WMO",
                         [this](const QString& path) { return editor().wmo() && saveWMOTextFile(path); });
}

void WMOView::fillPrintout(QTextDocument& document) const
{
    if (editor().wmo())
        document.setPlainText(QString::fromStdString(messageText()));
}

} // namespace veyra
