#pragma once

#include <QObject>

#include <memory>
#include <string_view>

class QProcess;
class QTemporaryDir;

namespace veyra {

/// Sends one message at a time over a serial line (8N1, no carrier, no flow control) with the zmodem
/// protocol, by running kermit.
class ZmodemProcess : public QObject {
    Q_OBJECT

public:
    /// The name under which every message travels.
    static constexpr const char* fileName = "message.txt";

    explicit ZmodemProcess(QObject* parent = nullptr);
    /// Breaks off a transfer, without a signal.
    ~ZmodemProcess() override;

    /// Ends in `sent` or `failed`, possibly before it returns; does nothing while `busy`. A message that the
    /// receiver skipped has failed, one that it took under another name is sent. `device` becomes
    /// part of kermit's commands, so it must be the program's own text.
    void send(const QString& kermitPath, const QString& device, int baudRate, std::string_view message);
    [[nodiscard]] bool busy() const { return _folder != nullptr; }

signals:
    void sent();
    void failed(const QString& reason);

private:
    void kermitEnded();
    /// An empty text means success.
    void finish(const QString& failure);

    QProcess* _kermit;
    std::unique_ptr<QTemporaryDir> _folder; ///< holds the message during a transfer
    QString _device;
};

} // namespace veyra
