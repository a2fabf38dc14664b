// The store's operations over a temporary configuration home: qualification, rank, insertion
// and what damaged files read as.

#include "store/hero_store.h"
#include "store_home.h"

#include <ostream>
#include <vector>

namespace {

struct InsertCase {
    const char* label;
    std::string file; // the store file's bytes; empty for no file
    int score;
    const char* name;
    int givenRank; // the rank handed to the insertion; 0 for the one FindHeroRank finds
    bool qualifies;
    int storedRank;    // where the entry lands; 0 when nothing is written
    const char* table; // the table afterwards
};

const std::string kExample =
    "A:5000 B:4000 C:4000 D:3000 E:2500 F:2400 G:2300 H:2200 I:2100 J:2000";
const std::string kTens = "A:100 B:90 C:80 D:70 E:60 F:50 G:40 H:30 I:20 J:10";

std::string Garbage(int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += char((i * 37 + 11) & 0xFF);
    return bytes;
}

const std::vector<InsertCase> kCases = {
    {"the example: a tie goes above the older entry", TableFile(kExample), 4000, "N", 0, true, 2,
     "A:5000 N:4000 B:4000 C:4000 D:3000 E:2500 F:2400 G:2300 H:2200 I:2100"},
    {"empty store: rank 1 and nine defaults", "", 1, "N", 0, true, 1,
     "N:1 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0"},
    {"empty store: 0 does not qualify", "", 0, "N", 0, false, 0,
     "PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0"},
    {"equal to the tenth does not qualify", TableFile(kTens), 10, "N", 0, false, 0,
     "A:100 B:90 C:80 D:70 E:60 F:50 G:40 H:30 I:20 J:10"},
    {"rank 10 only: ranks above not written",
     TableFile("?:90 ?:80 ?:70 ?:60 ?:50 ?:40 ?:30 ?:20 ?:15 Old:5"), 7, "N", 0, true, 10,
     "PC:90 PC:80 PC:70 PC:60 PC:50 PC:40 PC:30 PC:20 PC:15 N:7"},
    {"rank 1: every rank moves down", TableFile(kTens), 101, "N", 0, true, 1,
     "N:101 A:100 B:90 C:80 D:70 E:60 F:50 G:40 H:30 I:20"},
    {"an empty name stays empty", TableFile(kTens), 55, "", 0, true, 6,
     "A:100 B:90 C:80 D:70 E:60 :55 F:50 G:40 H:30 I:20"},
    {"missing entries below are written as defaults", TableFile("A:9 ? B:?"), 3, "N", 0, true, 2,
     "A:9 N:3 PC:0 B:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0"},
    {"a score stored as text reads 0 and is copied as 0",
     TableFile("A:500 B:abc C:99999999999 D:-7"), 350, "N", 0, true, 2,
     "A:500 N:350 B:0 C:0 D:-7 PC:0 PC:0 PC:0 PC:0 PC:0"},
    {"a garbage file reads as empty and is replaced", Garbage(600), 8, "N", 0, true, 1,
     "N:8 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0"},
    {"readable entries amid garbage are kept",
     Garbage(300) + "\n" + TableFile("Li:900 ?:\x01zz") + Garbage(300), 100, "N", 0, true, 2,
     "Li:900 N:100 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0"},
    {"a rank gone stale goes to the score's place now", TableFile(kTens), 55, "N", 1, true, 6,
     "A:100 B:90 C:80 D:70 E:60 N:55 F:50 G:40 H:30 I:20"},
    {"a rank gone stale that now ties goes above the tied entry", TableFile(kTens), 60, "N", 1,
     true, 5, "A:100 B:90 C:80 D:70 N:60 E:60 F:50 G:40 H:30 I:20"},
    {"a tie saved above the rank found: the newcomer goes above it", TableFile(kTens), 60, "N", 6,
     true, 5, "A:100 B:90 C:80 D:70 N:60 E:60 F:50 G:40 H:30 I:20"},
    {"a score no longer qualifying writes nothing", TableFile(kTens), 5, "N", 10, false, 0,
     "A:100 B:90 C:80 D:70 E:60 F:50 G:40 H:30 I:20 J:10"},
};

void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << c.label;
}

class InsertTest : public StoreHome, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertTest, PlacesTheEntry) {
    const InsertCase& c = GetParam();
    if (!c.file.empty())
        WriteFile(c.file);
    const ProfileEntries before = m_app.Profile().ReadSection("MyOrba");
    const std::string bytesBefore = FileBytes();
    EXPECT_EQ(IsHighScore(c.score), c.qualifies ? TRUE : FALSE);
    if (c.givenRank == 0 && c.qualifies) {
        EXPECT_EQ(FindHeroRank(c.score), c.storedRank);
    }
    const int rank = c.givenRank ? c.givenRank : FindHeroRank(c.score);
    if (c.givenRank || c.qualifies) {
        EXPECT_EQ(InsertHero(rank, c.name, c.score, "PC"), c.storedRank ? TRUE : FALSE);
    }
    EXPECT_EQ(ReadTableText(), c.table);
    if (c.storedRank == 0) {
        EXPECT_EQ(FileBytes(), bytesBefore);
        return;
    }
    // The ranks above the new entry are not written; every one from it down is.
    const ProfileEntries after = m_app.Profile().ReadSection("MyOrba");
    for (int r = 1; r <= HERO_RANKS; ++r) {
        for (const std::string& key :
             {"HeroName" + std::to_string(r), "HeroPoint" + std::to_string(r)}) {
            const std::string was = before.count(key) ? before.at(key) : "-";
            const std::string is = after.count(key) ? after.at(key) : "-";
            EXPECT_TRUE(r < c.storedRank ? is == was : is != "-")
                << key << ": " << was << " → " << is;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Store, InsertTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.label))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

using StoreTest = StoreHome;

// Names come back as typed, Chinese and blanks included, never as the default.
TEST_F(StoreTest, NamesComeBackAsTyped) {
    for (const char* name : {"张三", "  li  ", "a, b", "@x", "x=y;z"}) {
        ASSERT_EQ(InsertHero(1, name, 10, "PC"), TRUE);
        EXPECT_EQ(ReadHeroName(1, "PC"), name);
    }
}

// The table reader for the fuzz target accepts any bytes and gives what it can read.
TEST_F(StoreTest, TableReaderTakesAnyBytes) {
    for (int size : {0, 1, 17, 4096}) {
        WriteFile(Garbage(size) + "\n[MyOrba]\nHeroPoint1=4\nHeroName2=Wu\n" + Garbage(size));
        EXPECT_EQ(TableText(ReadHeroTable(m_app.Profile(), "PC")),
                  "PC:4 Wu:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0");
    }
}

// An entry the file cannot take is not stored, the table stays, and the reason names the file;
// an entry that no longer qualifies is no failure and has no reason.
TEST_F(StoreTest, UnsavedEntrySaysWhereAndWhy) {
    WriteFile(TableFile("Zhao:50 Qian:40"));
    std::filesystem::create_directories(StoreFile() + ".new/x");
    ProfileFailure failure;
    EXPECT_EQ(InsertHero(1, "Li", 60, "PC", &failure), FALSE);
    EXPECT_EQ(failure.text, StoreFile() + ".new: Is a directory");
    EXPECT_EQ(failure.cause, ProfileFailure::Cause::Unwritable);
    EXPECT_EQ(FileBytes(), TableFile("Zhao:50 Qian:40"));

    std::filesystem::remove_all(StoreFile() + ".new");
    failure = {};
    WriteFile(TableFile("A:9 B:9 C:9 D:9 E:9 F:9 G:9 H:9 I:9 J:9"));
    EXPECT_EQ(InsertHero(10, "Li", 5, "PC", &failure), FALSE);
    EXPECT_EQ(failure.text, "");
}

// A store far larger than any table (other programs' sections grown in it) keeps the table
// wherever it lies: it is read there, and a save writes the new table in its place and every
// other byte back as it was.
struct HugeCase {
    const char* label;
    std::size_t fillerBefore; // bytes of other lines before the table's section
    std::size_t fillerAfter;  // and after it
    bool table;               // the table's section is there
    const char* read;         // the table read
    const char* saved;        // the table after an entry of score 1 is saved
};

// Lines of another section, `bytes` long.
std::string Filler(std::size_t bytes) {
    std::string lines = "[Other]\n";
    while (lines.size() < bytes)
        lines += "key" + std::to_string(lines.size()) + "=some value\n";
    lines.resize(bytes);
    if (bytes > 0)
        lines.back() = '\n';
    return lines;
}

constexpr std::size_t kMiB = std::size_t(1) << 20;
const std::string kTable = TableFile("Zhao:123456 Qian:4000");

const HugeCase kHugeCases[] = {
    {"table_first", 0, 3 * kMiB, true,
     "Zhao:123456 Qian:4000 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0",
     "Zhao:123456 Qian:4000 Li:1 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0"},
    {"table_past_the_first_MiB", 2 * kMiB, 0, true,
     "Zhao:123456 Qian:4000 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0",
     "Zhao:123456 Qian:4000 Li:1 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0"},
    // The first MiB ends inside "HeroPoint1=123456", a bound that no longer cuts anything.
    {"table_astride_the_first_MiB", kMiB - kTable.find("HeroPoint1=") - 14, kMiB, true,
     "Zhao:123456 Qian:4000 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0",
     "Zhao:123456 Qian:4000 Li:1 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0"},
    {"no_table_in_a_huge_file", 2 * kMiB, 0, false,
     "PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0",
     "Li:1 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0"},
};

class HugeStoreTest : public StoreHome, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeStoreTest, KeepsTheTableWhereverItLiesAndEveryOtherByte) {
    const HugeCase& c = GetParam();
    const std::string before = Filler(c.fillerBefore), after = Filler(c.fillerAfter);
    WriteFile(before + (c.table ? kTable : "") + after);
    EXPECT_EQ(ReadTableText(), c.read);
    EXPECT_EQ(TableText(ReadHeroTable("PC")), c.read);
    ASSERT_TRUE(IsHighScore(1));
    ASSERT_EQ(InsertHero(FindHeroRank(1), "Li", 1, "PC"), TRUE);
    EXPECT_EQ(ReadTableText(), c.saved);
    // The new section stands where the old one stood (at the end when there was none).
    const std::string bytes = FileBytes();
    ASSERT_GT(bytes.size(), before.size() + after.size());
    EXPECT_TRUE(bytes.starts_with(before));
    EXPECT_TRUE(bytes.ends_with(after));
    const std::string section =
        bytes.substr(before.size(), bytes.size() - before.size() - after.size());
    EXPECT_TRUE(section.starts_with("[MyOrba]\n")) << section;
    EXPECT_EQ(section.find("[Other]"), std::string::npos) << section;
}

INSTANTIATE_TEST_SUITE_P(Store, HugeStoreTest, ::testing::ValuesIn(kHugeCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A table in two parts, one past the first MiB: both are read, and the save writes the whole
// table in the place of the first, the lines between as they were.
TEST_F(StoreTest, ATableInTwoPartsFarApartIsReadWholeAndSavedInOnePlace) {
    const std::string first = "[MyOrba]\nHeroName1=Zhao\nHeroPoint1=50\n";
    const std::string between = Filler(2 * kMiB);
    WriteFile(first + between + "[MyOrba]\nHeroName2=Qian\nHeroPoint2=40\n");
    EXPECT_EQ(ReadTableText(), "Zhao:50 Qian:40 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0");
    ASSERT_EQ(InsertHero(2, "Li", 45, "PC"), TRUE);
    EXPECT_EQ(ReadTableText(), "Zhao:50 Li:45 Qian:40 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0");
    const std::string bytes = FileBytes();
    EXPECT_TRUE(bytes.starts_with("[MyOrba]\n"));
    EXPECT_TRUE(bytes.ends_with(between));
}

// A byte-order mark that an editor put before the table hides none of it.
TEST_F(StoreTest, AByteOrderMarkHidesNothing) {
    WriteFile("\xEF\xBB\xBF" + TableFile("Zhao:50 Qian:40"));
    EXPECT_EQ(ReadTableText(), "Zhao:50 Qian:40 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0");
    ASSERT_EQ(InsertHero(2, "Li", 45, "PC"), TRUE);
    EXPECT_EQ(ReadTableText(), "Zhao:50 Li:45 Qian:40 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0");
}

TEST(StoreWithoutApp, ReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(ReadHeroName(1, "PC"), "PC");
    EXPECT_EQ(ReadHeroPoint(1), 0);
    EXPECT_EQ(TableText(ReadHeroTable("PC")), "PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0");
    EXPECT_EQ(IsHighScore(1), TRUE);
    EXPECT_EQ(InsertHero(1, "N", 1, "PC"), FALSE);
}

} // namespace
