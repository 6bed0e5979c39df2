#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "document/Document.h"
#include "document/ScriptReader.h"

namespace varnox::test {

// A freshly cleared document filled from `script` (no pictures, mixer folder "/mix/").
inline std::unique_ptr<Document> Read(std::string_view script, ScriptContext context = {"/mix/", {}}) {
    auto doc = std::make_unique<Document>();
    ClearDocument(*doc);
    ReadScript(*doc, script, context);
    return doc;
}

}  // namespace varnox::test
