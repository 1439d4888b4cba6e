#pragma once

#include <QObject>

namespace veyra {

/// The text size and font family that the user chose for the whole program. Widgets that carry a style
/// sheet of their own are not reached by the application's, so their owners follow `chosen`.
class TextStyle : public QObject {
    Q_OBJECT

public:
    /// The one of the running application.
    [[nodiscard]] static TextStyle& ofApplication();

    /// Gives the application the style sheet of the text, and tells everyone who follows.
    void choose(int sizePt, const QString& family);

signals:
    void chosen(int sizePt, const QString& family);

private:
    using QObject::QObject;
};

} // namespace veyra
