// The editor syntax files in resources/editors must know exactly the words the reader knows.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "document/Keywords.h"

namespace varnox {
namespace {

const std::string kEditors = std::string(VARNOX_SOURCE_DIR) + "/resources/editors/";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reader's words, less the braces of groups (punctuation, not words).
std::set<std::string> ReaderWords() {
    std::set<std::string> words;
    for (std::string_view word : KeywordSpellings()) {
        if (word != "{" && word != "}") words.emplace(word);
    }
    return words;
}

// Every <item> of the KSyntaxHighlighting lists.
std::set<std::string> KateWords(const std::string& xml) {
    std::set<std::string> words;
    for (size_t at = xml.find("<item>"); at != std::string::npos; at = xml.find("<item>", at)) {
        at += 6;
        words.insert(xml.substr(at, xml.find("</item>", at) - at));
    }
    return words;
}

// Every word of the `syn keyword GROUP word...` lines of the Vim file.
std::set<std::string> VimWords(const std::string& vim) {
    std::set<std::string> words;
    std::istringstream lines(vim);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string syn, keyword, group, word;
        fields >> syn >> keyword >> group;
        if (syn != "syn" || keyword != "keyword") continue;
        while (fields >> word) words.insert(word);
    }
    return words;
}

TEST(EditorSyntax, KateKnowsTheReadersWords) {
    const std::string xml = ReadText(kEditors + "mixer.xml");
    ASSERT_FALSE(xml.empty());
    EXPECT_EQ(KateWords(xml), ReaderWords());
    EXPECT_NE(xml.find("(nibble|rolandcrc)[0-9]+"), std::string::npos);  // the numbered forms
}

TEST(EditorSyntax, VimKnowsTheReadersWords) {
    const std::string vim = ReadText(kEditors + "mixer.vim");
    ASSERT_FALSE(vim.empty());
    EXPECT_EQ(VimWords(vim), ReaderWords());
    EXPECT_NE(vim.find("\\(nibble\\|rolandcrc\\)\\d\\+"), std::string::npos);
}

}  // namespace
}  // namespace varnox
