#pragma once

namespace veyra {

// A sounding holds some forty series of samples for each of its records, so a sample is packed in 20 bytes
// rather than padded to 24. Its members are reached only through the accessors, never by reference.
#pragma pack(push, 4)

/// One sample: a reading, its time in seconds since launch, and bits that say where it came from and which
/// checks flagged it. Launch values stand at `launchValueTime`.
class Value {
public:
    enum AttributeType : unsigned {
        None = 0,
        Flight = 0x1,  ///< launch value measured at flight level
        Surface = 0x2, ///< launch value measured at the surface, or a surface sample made by QC
        PTU = 0x4,     ///< telemetry error in pressure, temperature and humidity
        GPS = 0x8,     ///< telemetry error in the GPS channel
        Ignore = 0x10, ///< excluded by the user
        Keep = 0x20,   ///< protected by the user
        AmbientEquil = 0x40,
        LimitCheck = 0x80,
        SatsCheck = 0x100,
        BuddyCheck = 0x200,
        OutlierCheck = 0x400,
        FilterCheck = 0x800,
        MpresCheck = 0x1000,
        VvCheck = 0x2000,
        RHThreshold = 0x4000,
        RHDryBias = 0x8000,
        WindErrCheck = 0x10000,
        AfterLastData = 0x20000, ///< later than the end-of-data time
        BadSondeId = 0x40000,    ///< the record came from another sonde
        All = 0x7ffff,
    };

    friend constexpr AttributeType operator|(AttributeType a, AttributeType b)
    {
        return static_cast<AttributeType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
    }

    constexpr Value(double data, double time, unsigned attributes = None)
        : _time(time), _data(data), _attributes(attributes)
    {
    }

    [[nodiscard]] double data() const { return _data; }
    [[nodiscard]] double time() const { return _time; }
    void setData(double data) { _data = data; }
    void setTime(double time) { _time = time; }

    [[nodiscard]] unsigned attributes() const { return _attributes; }
    /// Both add to the bits that are set already.
    void setAttribute(AttributeType bits) { _attributes |= bits; }
    void setAttributes(unsigned bits) { _attributes |= bits; }
    void clearAttribute(AttributeType bits) { _attributes &= ~bits; }
    /// True when all of the bits are set.
    [[nodiscard]] bool testAttribute(AttributeType bits) const { return (_attributes & bits) == bits; }
    [[nodiscard]] bool testAnyAttribute(unsigned bits) const { return (_attributes & bits) != 0; }

    /// Samples are ordered by time alone.
    friend bool operator<(const Value& a, const Value& b) { return a._time < b._time; }
    friend bool operator==(const Value&, const Value&) = default;

private:
    double _time;
    double _data;
    unsigned _attributes;
};

#pragma pack(pop)

static_assert(sizeof(Value) == 20);

inline constexpr double launchValueTime = -1.0;

} // namespace veyra
