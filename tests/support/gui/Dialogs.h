#pragma once

#include <QMessageBox>
#include <QStringList>

#include <deque>
#include <functional>
#include <source_location>
#include <vector>

namespace veyra::test {

/// A modal dialog as it appeared, before it was answered.
struct SeenDialog {
    QString type; ///< the class name
    QString title;
    /// Of a message box, what the user reads, so without any markup that it interprets; of a file
    /// dialog, the path that it proposes.
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList filters; ///< of a file dialog
};

void PrintTo(const SeenDialog& dialog, std::ostream* out);

/// Answers and records the modal dialogs that appear while it lives. Queue the answers in the order in
/// which the dialogs will appear, nested ones included, and then do what opens them:
///
///     Dialogs dialogs;
///     dialogs.chooseFile(path).press(QMessageBox::Yes);
///     trigger(window, "Save...");
///     EXPECT_EQ(dialogs.last().title, "Replace");
///
/// The test fails, and never hangs, on a dialog without an answer, on one of another type than its
/// answer is for, on one that its answer leaves open, and on an answer that was never used.
/// Of several objects the youngest answers.
class Dialogs : private QObject {
public:
    using Location = std::source_location;

    Dialogs();
    ~Dialogs() override;

    /// The next is a message box.
    Dialogs& press(QMessageBox::StandardButton which = QMessageBox::Ok, Location from = Location::current());
    /// The next is any dialog with a button of that name or text.
    Dialogs& press(const QString& button, Location from = Location::current());
    /// The next is any dialog; it is closed as by its close box.
    Dialogs& cancel(Location from = Location::current());

    /// The next is a file dialog. `filter` is a part of the name filter to select.
    Dialogs& chooseFile(const QString& path, const QString& filter = {}, Location from = Location::current());
    Dialogs& chooseFiles(const QStringList& paths, Location from = Location::current());

    /// The next is a T, which `work` fills in and closes. It may open further dialogs.
    template <typename T = QDialog>
    Dialogs& handle(std::type_identity_t<std::function<void(T&)>> work, Location from = Location::current())
    {
        _answers.push_back({[](QDialog* dialog) { return dynamic_cast<T*>(dialog) != nullptr; },
                            [work](QDialog& dialog) { work(static_cast<T&>(dialog)); }, from});
        return *this;
    }

    /// From now on every message box that has only an OK button is acknowledged and uses up no answer.
    Dialogs& acknowledgeNotices();

    [[nodiscard]] const std::vector<SeenDialog>& seen() const { return _seen; }
    /// Throws when none has appeared.
    [[nodiscard]] const SeenDialog& last() const;
    [[nodiscard]] QStringList titles() const;
    [[nodiscard]] QStringList texts() const;

private:
    struct Answer {
        std::function<bool(QDialog*)> fits;
        std::function<void(QDialog&)> work;
        Location from;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void answer(QDialog& dialog);
    void refuse(QDialog& dialog);

    Dialogs* _older;
    std::deque<Answer> _answers;
    std::vector<SeenDialog> _seen;
    bool _acknowledgeNotices = false;
    int _refused = 0;
};

} // namespace veyra::test
