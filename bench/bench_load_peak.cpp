// The peak memory of opening the generated 16384-control mixer, in a process that does
// nothing else. Prints "peak_rss_kb=N before_load_kb=M".
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "document/Document.h"
#include "engine/LoadMixer.h"

namespace {
long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
}  // namespace

int main() {
    std::string path;
    { path = varnox::bench::WriteScratch("large.mixer", varnox::bench::LargeMixerScript()).string(); }
    const long before = PeakRssKb();
    auto doc = std::make_unique<varnox::Document>();
    varnox::LoadMixer(*doc, path, varnox::LoadOptions{});
    std::printf("peak_rss_kb=%ld before_load_kb=%ld controls=%d\n", PeakRssKb(), before, doc->itemCount());
    return doc->itemCount() == varnox::kMaxItems ? 0 : 1;
}
