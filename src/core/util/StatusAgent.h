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

/// Prints the messages, on standard output unless it is given another stream: each step on a line, and its
/// progress on a line that repeats it. A line is written whole, in one write, once it ends.
class StatusAgentCout : public StatusAgent {
public:
    StatusAgentCout();
    explicit StatusAgentCout(std::ostream& out) : _out(out) {}
    StatusAgentCout(const StatusAgentCout&) = delete;
    StatusAgentCout& operator=(const StatusAgentCout&) = delete;
    /// Ends the line of the last step.
    ~StatusAgentCout() override;

    void SetStatus(const std::string& text) override;
    void AppendStatus(const std::string& text) override;

private:
    void write(const std::string& lines);

    std::ostream& _out;
    std::string _begun; ///< the step whose line has not ended yet
};

} // namespace veyra
