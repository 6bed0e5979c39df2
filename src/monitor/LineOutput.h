#pragma once
// Listed lines written to a stream as text, one line break after each, through a buffer of
// a few pages: a listing of any length is printed without keeping its lines.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "monitor/ListMessage.h"

namespace varnox {

class LineOutput final : public LineSink {
public:
    explicit LineOutput(std::ostream& out);
    ~LineOutput();
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    void AddLine(std::string_view text, std::int32_t kind) override;
    // Writes what the buffer holds.
    void Flush();

private:
    static constexpr std::size_t kFlushAt = 64 * 1024;
    std::ostream& out_;
    std::vector<char> buffer_;
};

}  // namespace varnox
