#pragma once

#include <optional>
#include <span>

// The rows of the tables by which the option pages bind their widgets to options.
namespace veyra {

/// What a field holds and which entries it takes.
struct FieldRule {
    enum class Kind { Integer, Number, Text, Path, Switch };

    /// Both bounds are allowed.
    struct Range {
        double minimum;
        double maximum;
    };

    Kind kind;
    /// How a warning names the field. Without it an entry that cannot be stored is dropped in silence.
    const char* subject = nullptr;
    std::optional<Range> range;
    const char* pattern = nullptr; ///< must match the whole text
    bool emptyIsZero = false;
};

namespace rule {

inline constexpr FieldRule onOff{FieldRule::Kind::Switch};
inline constexpr FieldRule anyNumber{FieldRule::Kind::Number};
inline constexpr FieldRule anyText{FieldRule::Kind::Text};
/// Changed through a chooser only.
inline constexpr FieldRule path{FieldRule::Kind::Path};

constexpr FieldRule integer(double minimum, double maximum, const char* subject)
{
    return {FieldRule::Kind::Integer, subject, FieldRule::Range{minimum, maximum}};
}

constexpr FieldRule number(double minimum, double maximum, const char* subject)
{
    return {FieldRule::Kind::Number, subject, FieldRule::Range{minimum, maximum}};
}

/// For an override, which 0 or an emptied field switches off.
constexpr FieldRule numberOrNone(double maximum, const char* subject)
{
    return {FieldRule::Kind::Number, subject, FieldRule::Range{0, maximum}, nullptr, true};
}

constexpr FieldRule matching(const char* pattern, const char* subject)
{
    return {FieldRule::Kind::Text, subject, std::nullopt, pattern};
}

} // namespace rule

/// A label, a button or the title of a group.
struct Caption {
    const char* name = ""; ///< the object name
    const char* text = "";
    const char* toolTip = "";
};

/// A check box or a line edit.
struct OptionField {
    const char* option;
    const char* widget; ///< the object name
    FieldRule rule;
    const char* toolTip = "";
    const char* text = ""; ///< of a check box
    int maxLength = 0;     ///< 0 for no limit
    const char* mask = "";
};

/// A field with the labels that go beside it.
struct LabelledField {
    Caption label;
    OptionField field;
    Caption unit;
};

/// A group of radio buttons; the option is the index of the checked one.
struct OptionChoice {
    const char* option;
    Caption group;
    std::span<const Caption> buttons;
    int otherwise; ///< the button for a value that has none
};

} // namespace veyra
