#pragma once
// Texts between the window logic (bytes) and Qt.
#include <QString>
#include <string>
#include <string_view>

#include "view/ScriptText.h"

namespace varnox {

// Program texts are UTF-8; texts from scripts fall back to Windows-1250 (ScriptTextToQString).
inline QString ToQt(std::string_view text) { return ScriptTextToQString(text); }

// Message box texts use CR LF line breaks.
inline QString ToQtLines(std::string_view text) {
    QString s = ToQt(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

inline std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace varnox
