#pragma once

#include "apps/veyraqt/views/VeyraView.h"
#include "core/skewt/SkewTOptions.h"

#include <memory>
#include <optional>

namespace veyra {

class PicturePrinter;

namespace skewt {
class SkewT;
class SkewTAdapterQt;
} // namespace skewt

/// The page with the sounding's skew-T diagram: of the QC series, or of the raw ones when there are none.
class SkewTView : public VeyraView {
    Q_OBJECT

public:
    SkewTView(DocumentController* doc, QPrinter* printer, QWidget* parent);
    ~SkewTView() override;

    /// The zoom stays unless the data or the options have changed.
    void update() override;

    /// These three give the diagram as it is zoomed.
    bool printPreview() override;
    bool print() override;
    bool save() override;

    bool autoSave() override;
    /// Writes the whole diagram at the configured size, as the ending says: ".png", ".jpeg" or ".svg".
    /// False for any other ending, and, reported, when the file could not be written.
    bool saveWithFilename(const QString& path);

private:
    /// What a diagram was drawn from.
    struct Source {
        bool qc;
        int version;
        skewt::SkewTOptions options;

        bool operator==(const Source&) const = default;
    };

    [[nodiscard]] Profile profile() const;
    [[nodiscard]] PicturePrinter picturePrinter();
    bool write(const QString& path, const skewt::SkewTOptions& options);

    skewt::SkewTAdapterQt* _renderer;
    std::unique_ptr<skewt::SkewT> _diagram;
    std::optional<Source> _shown;
};

} // namespace veyra
