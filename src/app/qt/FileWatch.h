#pragma once
// Watches the files of the open mixer for the window. Editors save in two ways: writing the
// file in place, or writing a new file and renaming it over the old one (the watch on the
// old file then ends). Both count, and so does a file that comes back after being removed:
// each watched file's folder is watched too, and a file whose size or time changed there is
// watched again.
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace varnox {

class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(std::function<void()> changed, QObject* parent = nullptr);

    // Watches exactly these files from now on.
    void Watch(const std::vector<std::string>& paths);

private:
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);
    void FileChanged(const QString& path);
    void FolderChanged(const QString& folder);
    void Rewatch(const QString& path);

    QFileSystemWatcher watcher_;
    std::map<QString, Stamp> stamps_;  // the watched files, by absolute path
    std::function<void()> changed_;
};

}  // namespace varnox
