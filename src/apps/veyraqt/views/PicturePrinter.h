#pragma once

#include <QCoreApplication>
#include <QPageLayout>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace veyra {

/// Prints one picture on a landscape page. The printer is shared, so it gets its orientation and margins
/// back when this object goes.
class PicturePrinter {
    Q_DECLARE_TR_FUNCTIONS(veyra::PicturePrinter)

public:
    /// Fills that part of the page, given in device pixels.
    using Paint = std::function<void(QPainter&, const QRect&)>;

    PicturePrinter(QPrinter& printer, Paint paint);
    ~PicturePrinter();
    PicturePrinter(const PicturePrinter&) = delete;
    PicturePrinter& operator=(const PicturePrinter&) = delete;

    /// Asks with the print dialog. False when it was cancelled, and, with a warning, when printing failed.
    bool print(QWidget* parent, const QString& dialogTitle) const;
    void preview(QWidget* parent, const QString& dialogTitle) const;
    /// False when the file could not be written.
    [[nodiscard]] bool savePdf(const QString& path) const;

private:
    void setUpPage() const;
    bool printPage() const;

    QPrinter& _printer;
    QPageLayout _earlierLayout;
    Paint _paint;
};

} // namespace veyra
