#include "apps/veyraqt/views/CommView.h"

#include "apps/veyraqt/views/DocumentController.h"
#include "apps/veyraqt/views/FormParts.h"
#include "apps/veyraqt/views/MessageEdits.h"
#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/wmo/WMO.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <ctime>

namespace veyra {

namespace {

constexpr int defaultPortIndex = 0;
constexpr int defaultBaudRateIndex = 2;

void showChoice(QComboBox& list, const ConfigSet& config, int defaultIndex)
{
    const int index = config.intValue(optionOf(list));
    list.setCurrentIndex(index >= 0 && index < list.count() ? index : defaultIndex);
}

} // namespace

CommView::CommView(DocumentController* doc, QPrinter* printer, QWidget* parent)
    : VeyraView(doc, printer, parent), _form(*this)
{
    setObjectName("CommView");
    setSave(false);
    for (const std::string& office : icaoOffices(configSet()))
        _form.office->addItem(QString::fromStdString(office));
    _form.office->setItemText(0, tr("Own office"));
    connectMessageFields();
    connectTransmission();
}

CommView::~CommView()
{
    // A field reports the end of its edit when it loses the focus, as it may while QWidget is destroyed.
    for (QWidget* widget : findChildren<QWidget*>()) {
        widget->disconnect(this);
        widget->removeEventFilter(this);
    }
}

void CommView::connectMessageFields()
{
    for (QLineEdit* field : _form.optionFields) {
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            const std::string option = optionOf(*field);
            const std::string before = configSet().text(option);
            configSet().set(option, text.trimmed().toStdString());
            edit([this, option, before] { configSet().set(option, before); });
        });
        connect(field, &QLineEdit::editingFinished, this, &CommView::finishEdit);
    }
    connect(_form.freeText, &QLineEdit::textEdited, this, [this] { edit(); });
    connect(_form.freeText, &QLineEdit::editingFinished, this, &CommView::finishEdit);

    connect(_form.office, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const double before = configSet().value("IcaoIndex");
        configSet().set("IcaoIndex", index);
        choose(*_form.office, [this, before] { configSet().set("IcaoIndex", before); });
    });
    connect(_form.obsNum, qOverload<int>(&QSpinBox::valueChanged), this, [this](int number) {
        const double before = configSet().value("ObsNum");
        // It belongs to this sounding alone, so the user is not to be asked about saving it.
        configSet().hold("ObsNum", number);
        choose(*_form.obsNum, [this, before] { configSet().hold("ObsNum", before); });
    });
    connect(_form.correction, qOverload<int>(&QComboBox::activated), this,
            [this] { choose(*_form.correction); });
    connect(_form.retransmission, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { choose(*_form.retransmission); });
    connect(_form.corrected, &QCheckBox::clicked, this, [this] { choose(*_form.corrected); });
    connect(_form.lastReport, &QCheckBox::clicked, this, [this] { choose(*_form.lastReport); });

    for (QSpinBox* number : {_form.obsNum, _form.retransmission})
        connect(number, &QSpinBox::editingFinished, this, &CommView::finishEdit);
    // Keys step through a list or a number without leaving it, as typing goes on in a field.
    for (QWidget* stepped :
         std::initializer_list<QWidget*>{_form.office, _form.correction, _form.obsNum, _form.retransmission})
        stepped->installEventFilter(this);
}

void CommView::connectTransmission()
{
    for (QComboBox* list : {_form.port, _form.baudRate}) {
        connect(list, qOverload<int>(&QComboBox::activated), this, [this, list](int index) {
            configSet().set(optionOf(*list), index);
            saveConfig();
        });
    }
    connect(_form.send, &QPushButton::clicked, this, &CommView::send);
    connect(&_transfer, &ZmodemProcess::sent, this, [this] {
        showSendStatus(tr("Sent at %1 UTC").arg(formatUtc("%H:%M:%S", std::time(nullptr)).c_str()));
    });
    connect(&_transfer, &ZmodemProcess::failed, this, [this](const QString& reason) {
        showSendStatus(tr("Not sent"));
        displayErrorMessage(tr("The message of %1 was not sent.\n\n%2")
                                .arg(QString::fromStdString(getDoc()->fileName()), reason),
                            true);
    });
}

void CommView::update()
{
    showOptions();
    // Its files are written by whoever asked for the update, once for all pages. Options changed elsewhere
    // that the operator chose not to write over edited groups are not asked about again.
    if (completeMessage(Question::now) == Rewrite::kept) {
        _written = completion();
        _writtenVersion = editor().WMOversion();
    }
    // Whatever an edit left to ask has been asked now.
    _due.reset();
    showMessageText();
}

void CommView::leavingView()
{
    finishEdit();
}

void CommView::showOptions()
{
    const ConfigSet& config = configSet();
    for (QLineEdit* field : _form.optionFields)
        field->setText(QString::fromStdString(config.text(optionOf(*field))));
    _form.office->setCurrentIndex(icaoIndex(config));
    showChoice(*_form.port, config, defaultPortIndex);
    showChoice(*_form.baudRate, config, defaultBaudRateIndex);
    const QSignalBlocker notAnEdit(_form.obsNum);
    _form.obsNum->setValue(config.intValue("ObsNum"));

    const WMO* message = editor().wmo();
    const bool isDrop = message && !editor().ascending();
    _form.headingBox->setEnabled(isDrop && !message->findSection(WMOsection::headingNumber).empty());
    _form.missionBox->setEnabled(isDrop);
    _form.remarksBox->setEnabled(isDrop);
}

MessageCompletion CommView::completion() const
{
    MessageCompletion wanted = MessageCompletion::fromOptions(configSet());
    wanted.heading.setTime(toUnixTime(getDoc()->fileOpenTime()));
    wanted.heading.bbb = _form.correction->currentData().toString().toStdString();
    wanted.remarks.text = _form.freeText->text().trimmed().toStdString();
    wanted.remarks.rexmt = _form.retransmission->value();
    wanted.remarks.corrected = _form.corrected->isChecked();
    wanted.remarks.lastReport = _form.lastReport->isChecked();
    return wanted;
}

CommView::Rewrite CommView::completeMessage(Question question)
{
    if (!editor().wmo() || editor().ascending())
        return Rewrite::written;

    const MessageCompletion wanted = completion();
    const bool isNew = _writtenVersion != editor().WMOversion();
    const bool mission = isNew || wanted.text61616() != _written.text61616();
    const bool remarks = isNew || wanted.remarks != _written.remarks;
    const bool heading = isNew || wanted.heading != _written.heading;
    if (!mission && !remarks && !heading)
        return Rewrite::written;

    const WMO before = *editor().wmo();
    std::vector<Piece> rewritten;
    if (mission) {
        wanted.add61616(editor());
        rewritten.push_back({WMOsection::nationalNumber, "61616", tr("the 61616 line")});
    }
    if (remarks) {
        wanted.add62626(editor());
        carryRemarkEdits(before);
        rewritten.push_back({WMOsection::nationalNumber, "62626", tr("the 62626 remarks")});
    }
    if (heading) {
        wanted.UpdateAbrHeader(editor());
        rewritten.push_back({WMOsection::headingNumber, "", tr("the heading")});
    }
    if (const Rewrite rewrite = keepRewriting(before, rewritten, question); rewrite != Rewrite::written)
        return rewrite;

    _written = wanted;
    _writtenVersion = editor().WMOversion();
    return Rewrite::written;
}

void CommView::carryRemarkEdits(const WMO& before)
{
    const auto find62626 = [](auto& section) {
        const auto found = std::ranges::find_if(section.groups, [](const WMOcodeGroup& group) {
            return group.initialText().starts_with("62626");
        });
        return found == section.groups.end() ? nullptr : &*found;
    };
    const auto was = before.findSection(WMOsection::nationalNumber);
    const auto now = editor().wmo()->findSection(WMOsection::nationalNumber);
    for (std::size_t part = 0; part < std::min(was.size(), now.size()); ++part) {
        const WMOcodeGroup* edited = find62626(*was[part]);
        WMOcodeGroup* remarks = find62626(*now[part]);
        if (!edited || !edited->modified() || !remarks)
            continue;
        if (const auto carried = carryEdit(edited->initialText(), edited->text(), remarks->text()))
            remarks->modify(*carried);
    }
}

CommView::Rewrite CommView::keepRewriting(const WMO& before, const std::vector<Piece>& rewritten,
                                          Question question)
{
    MessageEdits& edits = getDoc()->messageEdits();
    // Writing a piece again also brings back what was deleted of it.
    int lost = handEditedGroups(before) - handEditedGroups(*editor().wmo());
    QStringList names;
    for (const Piece& piece : rewritten) {
        lost += edits.deletedIn(piece.section, piece.indicator);
        names << piece.name;
    }
    if (lost > 0) {
        // While the question is open the message is as it was, and so is what a save would write.
        WMO after = std::exchange(*editor().wmo(), before);
        if (question == Question::whenTheEditEnds)
            return Rewrite::due;
        if (!askWhetherToDiscard(lost, tr("The Comm page writes %1 again").arg(names.join(tr(" and ")))))
            return Rewrite::kept;
        *editor().wmo() = std::move(after);
    }
    for (const Piece& piece : rewritten)
        edits.forgetDeletedIn(piece.section, piece.indicator);
    return Rewrite::written;
}

bool CommView::askWhetherToDiscard(int groups, const QString& change)
{
    bool discard = false;
    {
        const QScopedValueRollback asking(_asking, true);
        discard = mayDiscardEdits(this, groups, change);
    }
    // The field that lost the focus to the question may not get it back.
    if (std::exchange(_finishAfterAsking, false))
        QMetaObject::invokeMethod(this, &CommView::finishEdit, Qt::QueuedConnection);
    return discard;
}

void CommView::showWritten()
{
    showOptions();
    const QSignalBlocker notAnEdit(_form.retransmission);
    _form.freeText->setText(QString::fromStdString(_written.remarks.text));
    _form.retransmission->setValue(_written.remarks.rexmt);
    _form.corrected->setChecked(_written.remarks.corrected);
    _form.lastReport->setChecked(_written.remarks.lastReport);
    _form.correction->setCurrentIndex(
        std::max(_form.correction->findData(QString::fromStdString(_written.heading.bbb)), 0));
}

void CommView::showMessageText()
{
    const std::string text = messageText();
    const int position = _form.message->verticalScrollBar()->value();
    _form.message->setPlainText(QString::fromStdString(text));
    _form.message->verticalScrollBar()->setValue(position);

    const bool disabled = configSet().boolValue("DisableKermit");
    _form.port->setEnabled(!disabled);
    _form.baudRate->setEnabled(!disabled);
    _form.send->setEnabled(!disabled && !text.empty() && !_transfer.busy());
    // "Sent" must not stand beside a text that has changed since.
    if (text == _sentText || _transfer.busy())
        _form.sendStatus->setText(_sendStatus);
    else
        _form.sendStatus->setText(disabled ? tr("Kermit is disabled") : QString());
}

void CommView::edit(const std::function<void()>& undo)
{
    _editing = true;
    // Typed back to what is written, the change asks nothing any more.
    if (completeMessage(Question::whenTheEditEnds) == Rewrite::due) {
        if (!_due)
            _due = undo;
    } else {
        _due.reset();
    }
    showMessageText();
}

void CommView::choose(const QWidget& widget, const std::function<void()>& undo)
{
    edit(undo);
    if (_keyFor != &widget)
        finishEdit();
}

void CommView::finishEdit()
{
    // The question takes the focus from the field that asked it, before the change is decided.
    if (_asking) {
        _finishAfterAsking = true;
        return;
    }
    if (!std::exchange(_editing, false))
        return;
    if (const auto undo = std::exchange(_due, std::nullopt)) {
        if (completeMessage(Question::now) == Rewrite::kept) {
            if (*undo)
                (*undo)();
            showWritten();
        }
        showMessageText();
    }
    saveConfig();
    saveMessage();
}

bool CommView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        _keyFor = watched;
        // Enter confirms a list's choice, as it does a field's text; a number reports that itself.
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (qobject_cast<QComboBox*>(watched) && (key == Qt::Key_Return || key == Qt::Key_Enter))
            finishEdit();
        break;
    }
    case QEvent::KeyRelease:
        _keyFor = nullptr;
        break;
    case QEvent::FocusOut:
        _keyFor = nullptr;
        // Not when the list opens, but when another widget takes the keyboard.
        if (qobject_cast<QComboBox*>(watched) &&
            static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            finishEdit();
        break;
    default:
        break;
    }
    return VeyraView::eventFilter(watched, event);
}

void CommView::saveMessage()
{
    if (!configSet().boolValue("QCAutoSaveEnable"))
        return;
    saveTogether([this] {
        autoSaveWMO();
        autoSaveSummary();
    });
}

void CommView::send()
{
    finishEdit();
    _sentText = messageText();
    _sendStatus = tr("Sending...");
    _transfer.send(QString::fromStdString(configSet().text("KermitPath")), _form.port->currentText(),
                   _form.baudRate->currentText().toInt(), _sentText);
    showMessageText();
}

void CommView::showSendStatus(const QString& status)
{
    _sendStatus = status;
    showMessageText();
}

bool CommView::print()
{
    return printListing(_form.message->toPlainText(), tr("Comm"));
}

bool CommView::printPreview()
{
    previewListing(_form.message->toPlainText(), tr("Comm"));
    return true;
}

} // namespace veyra
