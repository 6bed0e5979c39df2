/*
 * Creates a unique folder with mkdtemp when constructed and deletes it with everything in it when
 * destroyed. It also builds paths inside the folder and writes or reads whole files as raw bytes.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace varnox::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "varnox-app-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in tmpl's own buffer, so tmpl must be a writable string.
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // The owner gets full rights on the folder before removal. Errors go into ec, so the
        // destructor never throws.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path p = path_ / name;
        // Missing parent folders are created, so names such as "mixer/zz.mixer" work.
        std::filesystem::create_directories(p.parent_path());
        // Binary mode writes the bytes unchanged. The temporary stream closes at the end of the
        // statement, so the file is complete when Write returns.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        // A missing file reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

}  // namespace varnox::testing
