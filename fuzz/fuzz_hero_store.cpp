// Feeds arbitrary bytes to the high-score store as the contents of its file, as a hand edit,
// a full disk or another program could leave them, then saves the table back unchanged.

#include "platform/wnd/profile.h"
#include "store/hero_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QByteArray>
#include <QString>

namespace {

// True when `text` is well-formed UTF-8, what the reader promises for every name: decoding
// it replaces nothing.
bool IsUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8() ==
           QByteArray::fromStdString(text);
}

// The store in a configuration home of its own, made once per process and removed at its end;
// on a memory file system where there is one, since every save syncs the file.
const ProfileStore& Store() {
    static std::string home;
    static const ProfileStore store = [] {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string pattern = std::string(base) + "/orba-fuzz-store-XXXXXX";
            if (mkdtemp(pattern.data())) {
                home = pattern;
                break;
            }
        }
        if (home.empty())
            std::abort();
        std::atexit([] { std::filesystem::remove_all(home); });
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        ProfileStore made("Orba", "MyOrba");
        std::filesystem::create_directories(std::filesystem::path(made.FilePath()).parent_path());
        return made;
    }();
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProfileStore store = Store();
    std::ofstream(store.FilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const HeroTable table = ReadHeroTable(store, "PC");
    for (const HeroEntry& entry : table)
        if (!IsUtf8(entry.name))
            __builtin_trap();
    // Saving over any contents writes a file that reads back as the same table.
    if (!store.UpdateSection("MyOrba", [](ProfileEntries&) { return TRUE; }) ||
        ReadHeroTable(store, "PC") != table)
        __builtin_trap();
    return 0;
}
