#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

namespace veyra {

/// Keeps one of the user's files in step with its source, which is usually a resource.
/// With `interactive` a notice is a message box, otherwise a warning in the log.
/// A copy that fails shows a critical box and ends the program with status 1.
class FileManager {
    Q_DECLARE_TR_FUNCTIONS(FileManager)

public:
    /// With an empty source the target can only be backed up.
    FileManager(QString target, QString source);

    /// Installs the file when there is none. One that cannot be read is set aside under `backupPath(-1)`
    /// and replaced; one that can be read is left as it is.
    void checkExistence(bool interactive) const;

    /// Installs the file when there is none, and replaces it when its contents are not the source's.
    void updateFile(bool interactive) const;

    /// The name that `upgradeVersion` will give the backup: veyra_2.1.xml for veyra.xml and version 2.1,
    /// or veyra_2.1_2.xml when that is taken.
    [[nodiscard]] QString backupPath(double version) const;

    /// Copies the target to `backupPath` and then the source, if there is one, over the target.
    /// Returns the path of the backup.
    QString upgradeVersion(double version) const;

    /// Makes the missing directories. An existing `to` is replaced only once the copy is complete.
    static void copyFile(const QString& from, const QString& to);

    /// Who tells a failure that ends the program, besides its box, in place of the log line: a script says
    /// it in a line of its own. None for the log.
    static void tellFatalFailuresTo(std::function<void(const QString&)> teller);

private:
    QString _target;
    QString _source;
};

} // namespace veyra
