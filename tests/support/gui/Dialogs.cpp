#include "support/gui/Dialogs.h"

#include "support/gui/Printers.h"
#include "support/gui/Widgets.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyra::test {

namespace {

/// Beyond this many, the code under test is taken to ask for ever.
constexpr std::size_t mostDialogs = 500;
constexpr int mostRefusals = 20;

Dialogs* youngest = nullptr;

QString readableText(const QMessageBox& box)
{
    const bool rich = box.textFormat() == Qt::RichText ||
                      (box.textFormat() == Qt::AutoText && Qt::mightBeRichText(box.text()));
    return rich ? QTextDocumentFragment::fromHtml(box.text()).toPlainText() : box.text();
}

SeenDialog describe(const QDialog& dialog)
{
    SeenDialog seen{dialog.metaObject()->className(), dialog.windowTitle()};
    if (const auto* box = qobject_cast<const QMessageBox*>(&dialog)) {
        seen.text = readableText(*box);
        seen.icon = box->icon();
    } else if (const auto* chooser = qobject_cast<const QFileDialog*>(&dialog)) {
        seen.text = chooser->selectedFiles().value(0, chooser->directory().path());
        seen.filters = chooser->nameFilters();
    }
    return seen;
}

bool isNotice(const QDialog& dialog)
{
    const auto* box = qobject_cast<const QMessageBox*>(&dialog);
    return box && box->buttons().size() == 1 && box->standardButtons() == QMessageBox::Ok;
}

void enterFileNames(QFileDialog& chooser, const QString& names)
{
    child<QLineEdit>(chooser, "fileNameEdit").setText(names);
    static_cast<QDialog&>(chooser).accept();
}

/// Why the answer failed; empty when it closed the dialog.
std::string attempt(const std::function<void(QDialog&)>& work, QDialog& dialog)
{
    const QPointer<QDialog> alive = &dialog;
    try {
        work(dialog);
    } catch (const std::exception& error) {
        return error.what();
    }
    if (alive && alive->isVisible())
        QCoreApplication::processEvents();
    return alive && alive->isVisible() ? "the answer left it open" : "";
}

} // namespace

void PrintTo(const SeenDialog& dialog, std::ostream* out)
{
    *out << dialog.type << " \"" << dialog.title << "\": \"" << dialog.text << '"';
}

Dialogs::Dialogs() : _older(std::exchange(youngest, this))
{
    qApp->installEventFilter(this);
}

Dialogs::~Dialogs()
{
    youngest = _older;
    for (const Answer& unused : _answers)
        ADD_FAILURE_AT(unused.from.file_name(), unused.from.line())
            << "The dialog never appeared. Seen: " << testing::PrintToString(_seen);
}

Dialogs& Dialogs::press(QMessageBox::StandardButton which, Location from)
{
    return handle<QMessageBox>(
        [which](QMessageBox& box) {
            button(box, static_cast<QDialogButtonBox::StandardButton>(which)).click();
        },
        from);
}

Dialogs& Dialogs::press(const QString& button, Location from)
{
    return handle([button](QDialog& dialog) { click(dialog, button); }, from);
}

Dialogs& Dialogs::cancel(Location from)
{
    return handle([](QDialog& dialog) { dialog.close(); }, from);
}

Dialogs& Dialogs::chooseFile(const QString& path, const QString& filter, Location from)
{
    return handle<QFileDialog>(
        [path, filter](QFileDialog& chooser) {
            if (!filter.isEmpty()) {
                const QStringList matching = chooser.nameFilters().filter(filter);
                if (matching.isEmpty())
                    throwNotFound("name filter", filter);
                chooser.selectNameFilter(matching.first());
            }
            enterFileNames(chooser, path);
        },
        from);
}

Dialogs& Dialogs::chooseFiles(const QStringList& paths, Location from)
{
    return handle<QFileDialog>(
        [paths](QFileDialog& chooser) { enterFileNames(chooser, '"' + paths.join("\" \"") + '"'); }, from);
}

Dialogs& Dialogs::acknowledgeNotices()
{
    _acknowledgeNotices = true;
    return *this;
}

const SeenDialog& Dialogs::last() const
{
    if (_seen.empty())
        throw std::runtime_error("no dialog has appeared");
    return _seen.back();
}

QStringList Dialogs::titles() const
{
    QStringList all;
    for (const SeenDialog& dialog : _seen)
        all << dialog.title;
    return all;
}

QStringList Dialogs::texts() const
{
    QStringList all;
    for (const SeenDialog& dialog : _seen)
        all << dialog.text;
    return all;
}

bool Dialogs::eventFilter(QObject* watched, QEvent* event)
{
    if (youngest != this || event->type() != QEvent::Show || event->spontaneous())
        return false;
    const QPointer<QDialog> dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isWindow() && dialog->isModal() && !qobject_cast<QProgressDialog*>(dialog))
        QTimer::singleShot(0, this, [this, dialog] {
            if (dialog && dialog->isVisible())
                answer(*dialog);
        });
    return false;
}

void Dialogs::answer(QDialog& dialog)
{
    // As on a desktop, the dialog takes the keyboard from the window below.
    QCoreApplication::processEvents();
    _seen.push_back(describe(dialog));
    const std::string description = testing::PrintToString(_seen.back());

    if (_acknowledgeNotices && isNotice(dialog) && _seen.size() < mostDialogs)
        return button(dialog, QDialogButtonBox::Ok).click();
    if (_answers.empty()) {
        ADD_FAILURE() << "Unexpected " << description;
        return refuse(dialog);
    }

    const Answer next = std::move(_answers.front());
    _answers.pop_front();
    const QPointer<QDialog> alive = &dialog;
    const std::string problem = next.fits(&dialog) ? attempt(next.work, dialog) : "another type was expected";
    if (problem.empty())
        return;
    ADD_FAILURE_AT(next.from.file_name(), next.from.line()) << description << ": " << problem;
    if (alive)
        refuse(dialog);
}

void Dialogs::refuse(QDialog& dialog)
{
    if (++_refused > mostRefusals)
        qFatal("Dialogs keep appearing, although each is cancelled.");
    dialog.QDialog::done(QDialog::Rejected);
}

} // namespace veyra::test
