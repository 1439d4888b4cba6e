#include "apps/veyraqt/views/ZmodemProcess.h"

#include "core/products/Product.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

#include <csignal>

namespace veyra {

namespace {

/// Kermit leaves the transfer to sz. In a process group of their own the two can be ended together, and
/// away from the user's terminal kermit cannot change its settings.
class DetachedProcess : public QProcess {
public:
    using QProcess::QProcess;

private:
    void setupChildProcess() override { ::setsid(); }
};

QString commandList(const QString& device, int baudRate)
{
    // Without this, kermit carries on after a failure and exits with 0.
    const QString check = "if fail exit 1";
    return QStringList{
        "set line " + device,
        check,
        "set speed " + QString::number(baudRate),
        "set serial 8N1",
        // A receiver that still holds the last message skips another of the same name, and that passes for
        // success. With -E it keeps both, unless it protects its files: sz then says that it was skipped.
        "set protocol zmodem rz rz {sz -E %s} {sz -E %s} rz rz",
        "set carrier-watch off",
        "set flow-control none",
        QString("send /binary ") + ZmodemProcess::fileName,
        check,
        "quit",
    }
        .join(", ");
}

/// The lines in which sz says that the receiver skipped the file, which kermit and sz still count as a
/// success: a receiver that keeps the file of that name it has already, for one.
QString skipsIn(const QString& report)
{
    QStringList skips;
    for (const QString& line : report.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts))
        if (line.contains("skipped", Qt::CaseInsensitive))
            skips += line.simplified();
    return skips.join('\n');
}

} // namespace

ZmodemProcess::ZmodemProcess(QObject* parent) : QObject(parent), _kermit(new DetachedProcess(this))
{
    _kermit->setStandardInputFile(QProcess::nullDevice());
    _kermit->setStandardOutputFile(QProcess::nullDevice());
    connect(_kermit, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &ZmodemProcess::kermitEnded);
    connect(_kermit, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(tr("Kermit could not be started as \"%1\". Check the kermit path in the options.")
                       .arg(_kermit->program()));
    });
}

ZmodemProcess::~ZmodemProcess()
{
    _kermit->disconnect(this);
    if (_kermit->waitForStarted()) {
        ::kill(-static_cast<pid_t>(_kermit->processId()), SIGKILL);
        _kermit->waitForFinished();
    }
}

void ZmodemProcess::send(const QString& kermitPath, const QString& device, int baudRate,
                         std::string_view message)
{
    if (busy())
        return;
    _device = device;
    _folder = std::make_unique<QTemporaryDir>();
    if (!_folder->isValid() || !saveBytes(_folder->filePath(fileName).toStdString(), message)) {
        finish(tr("It could not be written to a temporary folder in \"%1\".").arg(QDir::tempPath()));
        return;
    }
    _kermit->setWorkingDirectory(_folder->path());
    _kermit->start(kermitPath, {"-Y", "-C", commandList(device, baudRate)});
}

void ZmodemProcess::kermitEnded()
{
    const QString report = QString::fromLocal8Bit(_kermit->readAllStandardError());
    if (_kermit->exitStatus() == QProcess::NormalExit && _kermit->exitCode() == 0) {
        // sz names the file by its place in our temporary folder, which would tell the operator nothing.
        if (const QString skips = skipsIn(report).remove(_folder->path() + '/'); !skips.isEmpty())
            finish(tr("The receiver on %1 skipped it: a receiver that already holds a file of this name may "
                      "keep its own.")
                       .arg(_device) +
                   "\n\n" + skips);
        else
            finish({});
        return;
    }
    const QString reason = tr("Kermit could not open %1, or the transfer did not complete.").arg(_device);
    finish((reason + "\n\n" + report.simplified()).trimmed());
}

void ZmodemProcess::finish(const QString& failure)
{
    _folder.reset();
    if (failure.isEmpty())
        emit sent();
    else
        emit failed(failure);
}

} // namespace veyra
