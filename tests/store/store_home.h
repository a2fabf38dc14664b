#pragma once
// A temporary configuration home with the game's application object over it, and tables
// written as text: "Zhao:5000 Qian:4000 …", one "name:score" per rank from rank 1; "?" for a
// missing name or score, or for a whole missing rank.

#include "platform/wnd/app.h"
#include "store/hero_store.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>

// The store's section holding the table drawn as text.
inline std::string TableFile(const std::string& table) {
    std::istringstream tokens(table);
    std::string out = "[MyOrba]\n", token;
    for (int rank = 1; tokens >> token; ++rank) {
        const auto colon = token.find(':');
        const std::string name = token.substr(0, colon);
        const std::string point = colon == std::string::npos ? "?" : token.substr(colon + 1);
        if (name != "?")
            out += "HeroName" + std::to_string(rank) + "=" + name + "\n";
        if (point != "?")
            out += "HeroPoint" + std::to_string(rank) + "=" + point + "\n";
    }
    return out;
}
// The table as the store's operations read it, drawn as text, "PC" the default name.
inline std::string TableText(const HeroTable& table) {
    std::string out;
    for (const HeroEntry& entry : table)
        out += (out.empty() ? "" : " ") + entry.name + ":" + std::to_string(entry.point);
    return out;
}

class StoreHome : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/store-home-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_home = pattern;
        ::setenv("XDG_CONFIG_HOME", pattern, 1);
        m_app.SetRegistryKey("Orba_2004");
    }
    void TearDown() override { std::filesystem::remove_all(m_home); }

    std::string StoreFile() const { return m_app.Profile().FilePath(); }

    void WriteFile(const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(StoreFile()).parent_path());
        std::ofstream(StoreFile(), std::ios::binary) << bytes;
    }
    std::string FileBytes() const {
        std::ifstream in(StoreFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static std::string ReadTableText() {
        HeroTable table;
        for (int rank = 1; rank <= HERO_RANKS; ++rank)
            table[rank - 1] = {ReadHeroName(rank, "PC"), ReadHeroPoint(rank)};
        return TableText(table);
    }

    std::filesystem::path m_home;
    CWinApp m_app{"MyOrba"};
};
