#pragma once

#include <iosfwd>
#include <string>

namespace veyra {

/// Receives the progress messages of processing. This base is the silent sink.
class StatusAgent {
public:
    virtual ~StatusAgent() = default;

    /// Announces a new step.
    virtual void SetStatus(const std::string& /*text*/) {}
    /// Reports progress within the current step.
    virtual void AppendStatus(const std::string& /*text*/) {}

protected:
    std::string _status;
    std::string _appended;
};

/// Prints the messages, on standard output unless it is given another stream.
class StatusAgentCout : public StatusAgent {
public:
    StatusAgentCout();
    explicit StatusAgentCout(std::ostream& out) : _out(out) {}

    void SetStatus(const std::string& text) override;
    void AppendStatus(const std::string& text) override;

private:
    std::ostream& _out;
};

} // namespace veyra
