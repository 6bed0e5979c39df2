/*
 * Gathers each line and a line break in a buffer and writes it out once 64 KiB collect, at Flush
 * or on destruction; the kind is ignored.
 */
#include "monitor/LineOutput.h"

namespace varnox {

LineOutput::LineOutput(std::ostream& out) : out_(out) { buffer_.reserve(kFlushAt + 256); }

LineOutput::~LineOutput() { Flush(); }

void LineOutput::AddLine(std::string_view text, std::int32_t) {
    buffer_.insert(buffer_.end(), text.begin(), text.end());
    buffer_.push_back('\n');
    if (buffer_.size() >= kFlushAt) Flush();
}

void LineOutput::Flush() {
    if (buffer_.empty()) return;
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

}  // namespace varnox
