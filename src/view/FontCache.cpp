#include "view/FontCache.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <climits>
#include <filesystem>

#include "view/ScriptText.h"

namespace varnox {

void LoadWineFonts() {
    static bool loaded = false;
    if (loaded || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    loaded = true;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "courier.ttf", "ms_sans_serif.ttf"}) {
        const std::filesystem::path path = std::filesystem::path(kWineFontDir) / file;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) QFontDatabase::addApplicationFont(QString::fromStdString(path.string()));
    }
}

namespace {

FontChoice MakeFont(const TextStyle& style) {
    const std::string_view name = style.fontName.empty() ? std::string_view("Tahoma") : style.fontName;
    const int points = style.fontSize != 0 ? style.fontSize : 8;
    const int magnitude = points == INT_MIN ? INT_MAX : points < 0 ? -points : points;
    const int cell = std::max(1, CellHeightOfPoints(magnitude));

    QFont font(ScriptTextToQString(name));
    font.setBold(style.bold != 0);
    font.setItalic(style.italic != 0);
    font.setUnderline(style.underline != 0);
    // Plain pixels like the Windows fonts these mixers were drawn with; drawing the same
    // text twice also leaves the same picture.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    // The style's size is a character cell height: take the largest pixel size whose line
    // still fits in it.
    int pixels = cell;
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > cell) font.setPixelSize(--pixels);
    QFontMetrics metrics(font);
    return FontChoice{font, metrics, cell, metrics.ascent(), {}};
}

}  // namespace

FontChoice& FontCache::Get(const TextStyle& style) {
    const bool bold = style.bold != 0, italic = style.italic != 0, underline = style.underline != 0;
    for (Entry& e : entries_)
        if (e.size == style.fontSize && e.bold == bold && e.italic == italic && e.underline == underline &&
            e.name == style.fontName)
            return e.choice;
    LoadWineFonts();
    entries_.push_back(Entry{style.fontName, style.fontSize, bold, italic, underline, MakeFont(style)});
    return entries_.back().choice;
}

}  // namespace varnox

namespace varnox {

const LaidOutLine& LayOutLine(FontChoice& font, std::string_view bytes, bool utf8) {
    auto& lines = font.lines[utf8 ? 1 : 0];
    if (auto found = lines.find(bytes); found != lines.end()) return found->second;
    // Numbers and titles repeat; a page full of changing texts must not grow without end.
    constexpr size_t kMaxLaidOutLines = 4096;
    if (lines.size() >= kMaxLaidOutLines) lines.clear();
    QString text;
    DecodeScriptText(bytes, utf8, text);
    LaidOutLine line{QStaticText(text), font.metrics.horizontalAdvance(text)};
    line.text.setTextFormat(Qt::PlainText);
    line.text.setPerformanceHint(QStaticText::AggressiveCaching);
    line.text.prepare(QTransform(), font.font);
    return lines.emplace(std::string(bytes), std::move(line)).first->second;
}

}  // namespace varnox
