#pragma once

#include <string>

namespace veyra {

/// One code group of a TEMP message. Most have five characters, but the heading, the 61616 line and the
/// 62626 remarks are each one long group with blanks in it.
class WMOcodeGroup {
public:
    explicit WMOcodeGroup(std::string text, bool newLine = false);

    [[nodiscard]] const std::string& text() const { return _text; }
    [[nodiscard]] const std::string& initialText() const { return _initialText; }

    void modify(std::string text) { _text = std::move(text); }
    void revert() { _text = _initialText; }
    /// The text differs from the initial one by more than blanks at its ends.
    [[nodiscard]] bool modified() const;

    /// The group begins a line.
    [[nodiscard]] bool newLine() const { return _newLine; }
    void newLine(bool begins) { _newLine = begins; }

    /// 0 as built; the editor sets 1 on a group that the user inserted.
    [[nodiscard]] int special() const { return _special; }
    void special(int marker) { _special = marker; }

private:
    std::string _text;
    std::string _initialText;
    bool _newLine;
    int _special = 0;
};

} // namespace veyra
