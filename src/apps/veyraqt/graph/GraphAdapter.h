#pragma once

#include "apps/veyraqt/graph/Trace.h"

namespace veyra {

/// Draws an x-y graph with two horizontal axes and a vertical one that all traces share.
/// A drawing is `reset`, `addTrace` for each trace, `labels` and `plot`.
class GraphAdapter {
public:
    /// The traces of the top axis, and those of the bottom one.
    enum class List { Top, Bottom };
    /// Lines at the ticks of the bottom axis, and at those of the vertical one.
    enum GridBits { XGrid = 1, YGrid = 2 };

    struct Labels {
        std::string title;
        std::string top;
        std::string bottom;
        std::string y;
        std::string credit;
    };

    GraphAdapter() = default;
    virtual ~GraphAdapter() = default;
    GraphAdapter(const GraphAdapter&) = delete;
    GraphAdapter& operator=(const GraphAdapter&) = delete;

    /// Forgets the traces. The labels stay, and so does what has been drawn.
    virtual void reset()
    {
        _top.clear();
        _bottom.clear();
    }
    void addTrace(List list, Trace trace)
    {
        (list == List::Top ? _top : _bottom).push_back(std::move(trace));
    }
    [[nodiscard]] const std::vector<Trace>& traces(List list) const
    {
        return list == List::Top ? _top : _bottom;
    }
    void labels(Labels labels) { _labels = std::move(labels); }
    [[nodiscard]] const Labels& labels() const { return _labels; }

    /// With `invertY` values increase downward. The vertical axis scales itself when either limit is
    /// missing, and a horizontal one unless the first trace of its list has both limits.
    virtual void plot(bool invertY, bool resetZoom, double ymin, double ymax, const std::string& title) = 0;

    // These act on what was last plotted, and the last three on later plots too.
    virtual void print() {}
    virtual void maximize() {}
    /// One step back.
    virtual void unZoom() {}
    virtual void markPoints(bool /*on*/) {}
    virtual void drawLines(bool /*on*/) {}
    virtual void gridType(int /*gridBits*/) {}

protected:
    /// Shows the decorations of the traces. `plot` calls it once curves and scales are in place.
    virtual void decorate() = 0;

private:
    std::vector<Trace> _top;
    std::vector<Trace> _bottom;
    Labels _labels;
};

} // namespace veyra
